/*
 * Tests the embedded font resources, the typeface helpers and the look-and-feel built from the
 * ColorScheme. EmbeddedFonts is checked against the font file on disk in the test data directory,
 * and against lookups by names close to the resource name. CommonLookAndFeelTest edits a scheme
 * through SchemeFixture and builds a CommonLookAndFeel from it. It checks that colours and
 * typeface are taken at construction and taken again by updateColorScheme.
 */
#include "abstract_ui/CommonLookAndFeel.h"
#include "abstract_ui/SchemeFixture.h"
#include "abstract_ui/Typefaces.h"

#include <EmbeddedFonts.h>
#include <gtest/gtest.h>

namespace AbstractUI
{

TEST (EmbeddedFonts, ServeTheNunitoFileUnderItsResourceName)
{
    // Starting at -1 shows whether the lookup writes the size.
    int size = -1;
    const auto* data = EmbeddedFonts::getNamedResource ("Nunito_ttf", size);

    juce::MemoryBlock file;
    // The resource must match the file byte for byte, including its size.
    ASSERT_TRUE (
        juce::File (MORVANE_TEST_DATA_DIR "/../../resources/fonts/Nunito_200ExtraLight.ttf").loadFileAsData (file));
    ASSERT_NE (data, nullptr);
    ASSERT_EQ (static_cast<size_t> (size), file.getSize());
    EXPECT_EQ (std::memcmp (data, file.getData(), file.getSize()), 0);
    EXPECT_STREQ (EmbeddedFonts::getNamedResourceOriginalFilename ("Nunito_ttf"), "Nunito.ttf");
}

TEST (EmbeddedFonts, OtherNamesFindNothing)
{
    // Names that are empty, lack the suffix, differ in case, use the file's own name or add a
    // trailing space must all find nothing.
    for (const auto* name : { "", "Nunito", "nunito_ttf", "Nunito.ttf", "Nunito_ttf " })
    {
        int size = -1;
        EXPECT_EQ (EmbeddedFonts::getNamedResource (name, size), nullptr) << name;
        // A failed lookup also sets the size to 0.
        EXPECT_EQ (size, 0) << name;
        EXPECT_EQ (EmbeddedFonts::getNamedResourceOriginalFilename (name), nullptr) << name;
    }
}

TEST (Typefaces, NunitoLoadsOnceFromTheEmbeddedData)
{
    const auto nunito = getNunitoFont();

    ASSERT_NE (nunito, nullptr);
    EXPECT_TRUE (nunito->getName().startsWith ("Nunito")) << nunito->getName();
    // A second call returns the same typeface object.
    EXPECT_EQ (getNunitoFont().get(), nunito.get());
}

TEST (Typefaces, TheSymbolFontHasTheSymbolGlyphs)
{
    const auto font = getSymbolFont (18.0f);
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    font.getGlyphPositions (juce::String (juce::CharPointer_UTF8 ("\xe2\x96\xb6\xe2\x96\xa0\xe2\x97\x8f")), glyphs,
                            offsets);

    EXPECT_EQ (font.getTypefacePtr()->getName(), "DejaVu Sans");
    ASSERT_EQ (glyphs.size(), 3);

    // Glyph index 0 is the font's missing-glyph entry, so every glyph must be above it.
    for (const auto glyph : glyphs)
        EXPECT_GT (glyph, 0);
}

//==============================================================================
using CommonLookAndFeelTest = test::SchemeFixture;

TEST_F (CommonLookAndFeelTest, TakesTheSchemesColoursAndTypeface)
{
    scheme.accent = juce::Colour (0xff358389);
    scheme.background = juce::Colour (0xff102030);
    scheme.typeface = getNunitoFont();
    // The look-and-feel is built after the scheme is edited, so it reads the new values.
    CommonLookAndFeel lookAndFeel;

    const auto colours = lookAndFeel.getCurrentColourScheme();
    using UI = juce::LookAndFeel_V4::ColourScheme::UIColour;
    EXPECT_EQ (colours.getUIColour (UI::outline), scheme.accent);
    EXPECT_EQ (colours.getUIColour (UI::windowBackground), scheme.background);
    EXPECT_EQ (colours.getUIColour (UI::defaultText), scheme.text);
    EXPECT_EQ (colours.getUIColour (UI::highlightedFill), scheme.highlightedFill);
    EXPECT_EQ (lookAndFeel.getTypefaceForFont (juce::Font (12.0f)).get(), scheme.typeface.get());

    // updateColorScheme reads the changed scheme into the existing look-and-feel.
    scheme.accent = juce::Colours::red;
    lookAndFeel.updateColorScheme();
    EXPECT_EQ (lookAndFeel.getCurrentColourScheme().getUIColour (UI::outline), juce::Colours::red);
}

TEST (ColorScheme, DefaultsAndOneInstance)
{
    const auto& scheme = *ColorScheme::instance();

    // instance() returns the same object every time, and DefaultCommonLookAndFeel gives equal
    // results on two calls.
    EXPECT_EQ (ColorScheme::instance(), &scheme);
    EXPECT_EQ (DefaultCommonLookAndFeel(), DefaultCommonLookAndFeel());
    EXPECT_EQ (scheme.accent, juce::Colour::fromString ("0xFF5020FF"));
    EXPECT_EQ (scheme.background, juce::Colour::fromString ("0xFF202020"));
    EXPECT_EQ (scheme.text, juce::Colour::fromString ("0xFFE0E0E0"));
    EXPECT_NE (scheme.typeface, nullptr);
}

} // namespace AbstractUI
