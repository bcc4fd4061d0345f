/*
 * Checks how the setup page places the SetupView model's widgets at different frame sizes: line
 * positions in a full 922 x 420 page, where the parameter slider appears once a setting is chosen,
 * how displayMIDI splits the lower row, and the paged mode that smaller frames switch to. The
 * fixture walks the visible view tree and maps each view back to the model object it shows, so
 * assertions name model members. A frame of zero width means no shown view has that model. The
 * page reacts to model changes such as on.set or displayMIDI.set without a new setFrame.
 */
#include "app/views/SetupViewLayout.h"
#include "app/views/LayoutPlacement.h"

#include "abstract_ui/IndexedOptionValueView.h"
#include "abstract_ui/NSwitchView.h"
#include "abstract_ui/SliderView.h"

#include <gtest/gtest.h>

#include <set>

namespace morvane::View
{

namespace
{
    /** The setup page of a new editor, 922 x 420 inside a 932 x 430 window, unless resized. */
    struct SetupPageFixture : testing::Test
    {
        // frameOf reports coordinates relative to the page, so the 5-pixel origin never appears in
        // the expected values.
        SetupPageFixture() { page.setFrame ({ 5, 5, 922, 420 }); }

        /** The frame of the shown view of a widget's model, in the page's coordinates; empty
            when no shown view has that model.
        */
        AbstractUI::Frame frameOf (const void* widget) const
        {
            // Left as constructed when nothing matches, which the tests read as a zero width.
            AbstractUI::Frame found;
            visitShown (page, 0.0f, 0.0f,
                        [&] (const AbstractUI::ViewBase& v, float x, float y)
                        {
                            // If several shown views shared a model, the one visited last would
                            // decide the frame.
                            if (modelOf (v) == widget)
                                found = { x, y, v.getFrame().width, v.getFrame().height };
                        });
            return found;
        }

        /** The models of every shown button, slider, switch and list. */
        std::set<const void*> shownWidgets() const
        {
            // A set, so a model shown by more than one view counts once.
            std::set<const void*> found;
            visitShown (page, 0.0f, 0.0f,
                        [&] (const AbstractUI::ViewBase& v, float, float)
                        {
                            if (auto* m = modelOf (v))
                                found.insert (m);
                        });
            return found;
        }

        // Returns the address of the model held by a button, slider, switch or list view, matching
        // the &model.member pointers the tests pass in; layouts and labels give nullptr.
        static const void* modelOf (const AbstractUI::ViewBase& v)
        {
            if (auto* b = dynamic_cast<const AbstractUI::View::Button*> (&v))
                return &b->model;
            if (auto* s = dynamic_cast<const AbstractUI::View::Slider*> (&v))
                return &s->model;
            if (auto* s = dynamic_cast<const AbstractUI::View::NSwitch*> (&v))
                return &s->model;
            if (auto* l = dynamic_cast<const AbstractUI::View::IndexedOptionValue*> (&v))
                return &l->model;
            return nullptr;
        }

        // Depth first, adding each child's offset to its parent's position. For example, a child
        // at y 10 inside the lower row at y 120 is reported at 130; hidden children are skipped
        // together with their whole subtree.
        template <typename Visit>
        static void visitShown (const AbstractUI::ViewBase& view, float x, float y, const Visit& visit)
        {
            for (auto* child : view.getSubViewBases())
            {
                if (!child->isVisible())
                    continue;

                const auto f = child->getFrame();
                visit (*child, x + f.x, y + f.y);
                visitShown (*child, x + f.x, y + f.y, visit);
            }
        }

        // Declared before page so it is constructed first; page is built with a reference to it.
        ViewModel::SetupView model;
        SetupView page{ model };
    };

    using Button = AbstractUI::ViewModel::Button;
} // namespace

TEST_F (SetupPageFixture, AFullWindowShowsThreeLinesOverTheLowerRowWithEachOverrideAfterItsButton)
{
    EXPECT_FALSE (page.isPaged());
    EXPECT_FALSE (page.pager.view->isVisible());
    EXPECT_EQ (frameOf (&model.layerSelectionSlider).y, 0.0f);
    EXPECT_EQ (frameOf (&model.controlSwitch).y, 40.0f);
    EXPECT_EQ (frameOf (&model.typeButton).y, 80.0f);
    // A 36-pixel widget on a 40-pixel pitch leaves 4 pixels between lines.
    EXPECT_EQ (frameOf (&model.typeButton).height, 36.0f);
    // The lower row starts after the three lines and fills the remaining 420 - 120 = 300 pixels.
    EXPECT_EQ (page.lowerRow.view->getFrame().y, 120.0f);
    EXPECT_EQ (page.lowerRow.view->getFrame().height, 300.0f);

    // The layer selection slider takes what the list's, hue and "enable" buttons leave.
    EXPECT_NEAR (frameOf (&model.layerSelectionSlider).width, 922.0f - 4.0f - 5 * 36.0f - 112.0f - 216.0f - 2 * 8.0f,
                 0.01f);
    // The enable button starts at 850, in the last 72 pixels of the line.
    EXPECT_NEAR (frameOf (&model.enableLayersButton).x, 922.0f - 72.0f, 0.01f);

    const std::pair<const Button*, const Button*> overrides[]{
        { &model.channelButton, &model.overrideChannelButton },
        { &model.useOneButton, &model.overrideCommonChannelButton },
        { &model.ccButton, &model.overrideCcButton },
        { &model.typeButton, &model.overrideTypeButton },
        { &model.curveButton, &model.overrideCurveButton },
        { &model.smoothButton, &model.overrideSmoothButton },
    };

    for (const auto& [button, override] : overrides)
    {
        const auto b = frameOf (button);
        // Each override sits directly against its button's right edge, with no gap.
        EXPECT_EQ (frameOf (override).x, b.x + b.width) << button->title;
        EXPECT_EQ (frameOf (override).y, b.y) << button->title;
    }
}

TEST_F (SetupPageFixture, TheSliderShowsAtTheEndOfItsSettingsLineOrUnderIt)
{
    EXPECT_EQ (frameOf (&model.parameterSlider).width, 0.0f) << "no setting chosen: no slider";

    for (auto* button : { &model.colourButton, &model.channelButton, &model.ccButton, &model.minButton,
                          &model.maxButton, &model.typeButton, &model.curveButton, &model.smoothButton })
    {
        // Turning one setting on at a time puts the slider on that button's line, with the step
        // switch in the last 64 pixels.
        button->on.set (true);
        EXPECT_EQ (frameOf (&model.parameterSlider).y, frameOf (button).y) << button->title;
        EXPECT_NEAR (frameOf (&model.stepSwitch).x, 922.0f - 64.0f, 0.01f) << button->title;
        button->on.set (false);
        // Turning the setting off again hides the slider, so the next button starts from the same
        // state.
        EXPECT_EQ (frameOf (&model.parameterSlider).width, 0.0f) << button->title;
    }

    // Narrower, the settings' line has no room left: the slider takes the line under it.
    page.setFrame ({ 2, 2, 596, 420 });
    // At 596 wide the slider drops to the next line, 40 pixels lower and starting at x 0, and the
    // page still is not paged.
    model.ccButton.on.set (true);
    EXPECT_FALSE (page.isPaged());
    EXPECT_EQ (frameOf (&model.parameterSlider).y, frameOf (&model.ccButton).y + 40.0f);
    EXPECT_EQ (frameOf (&model.parameterSlider).x, 0.0f);
}

TEST_F (SetupPageFixture, OutputListShowsOnlyWithDisplayMIDI)
{
    // Reaches the lower row's concrete view to read its list and button frames.
    auto& lower = viewOf<Row8MIDIAndButtons> (page.lowerRow);
    EXPECT_FALSE (lower.outputPortList.view->isVisible());
    // With the list hidden, the buttons span the full 922 pixels.
    EXPECT_NEAR (lower.buttons.view->getFrame().x, 0.0f, 0.01f) << "the buttons take the whole row";
    EXPECT_NEAR (lower.buttons.view->getFrame().width, 922.0f, 0.01f);

    model.displayMIDI.set (true);
    EXPECT_TRUE (lower.outputPortList.view->isVisible());
    // With the list shown, the row is split into halves with an 8-pixel gap: (922 - 8) / 2 + 8 =
    // 465 is where the buttons start.
    EXPECT_NEAR (lower.buttons.view->getFrame().x, (922.0f - 8.0f) / 2.0f + 8.0f, 0.01f);
}

TEST_F (SetupPageFixture, EveryControlIsOnAPageAtEverySizeAndTheArrowsTurnThem)
{
    // Everything a full window shows, its lower row included.
    const auto everything = shownWidgets();
    // These frames range from a single 396 x 46 line to very wide but short strips; each one must
    // switch to paging.
    const AbstractUI::Frame frames[]{ { 2, 2, 396, 46 }, { 2, 2, 396, 116 }, { 2, 2, 445, 157 }, { 5, 5, 590, 290 },
                                      { 5, 5, 922, 40 }, { 5, 5, 1910, 40 }, { 5, 5, 922, 150 } };

    for (const bool standalone : { false, true })
    {
        model.displayMIDI.set (standalone);

        for (const auto& frame : frames)
        {
            SCOPED_TRACE (std::to_string (frame.width) + " x " + std::to_string (frame.height));
            page.setFrame (frame);
            ASSERT_TRUE (page.isPaged());
            ASSERT_GT (page.pageCount(), 1u);
            EXPECT_TRUE (page.pager.view->isVisible());
            EXPECT_FALSE (page.lowerRow.view->isVisible());

            // The page index survives a resize, so the walk first steps back to page 0 with the
            // page-up button.
            while (page.currentPage() > 0)
                model.pageUpButton.released.perform();

            EXPECT_FALSE (model.pageUpButton.enabled) << "the first page";
            std::set<const void*> reached;

            for (size_t p = 0; p < page.pageCount(); ++p)
            {
                EXPECT_EQ (page.currentPage(), p);
                // The label shows a one-based page number over the count, for example "2/5".
                EXPECT_EQ (model.pageLabel.text, std::to_string (p + 1) + "/" + std::to_string (page.pageCount()));

                for (const auto* widget : shownWidgets())
                    reached.insert (widget);

                // This also presses on the last page, after which pageDownButton must report
                // disabled.
                model.pageDownButton.released.perform();
            }

            EXPECT_FALSE (model.pageDownButton.enabled) << "the last page";

            // Every widget the full window shows must appear on at least one page.
            for (const auto* widget : everything)
                EXPECT_TRUE (reached.count (widget) == 1) << "a control on no page";

            // The output list is reached only while displayMIDI is on.
            EXPECT_EQ (reached.count (&model.outputPortList), standalone ? 1u : 0u);
        }
    }
}

TEST_F (SetupPageFixture, ChoosingASettingShowsItsSlidersPageWithTheSettingsLineWhereTwoLinesFit)
{
    page.setFrame ({ 2, 2, 396, 116 });
    model.smoothButton.on.set (true);
    const auto slider = frameOf (&model.parameterSlider);
    ASSERT_GT (slider.width, 0.0f);
    EXPECT_GT (frameOf (&model.smoothButton).width, 0.0f) << "the setting's line shows with its slider";
    // Where two lines fit, the setting's line is shown directly above its slider.
    EXPECT_EQ (frameOf (&model.smoothButton).y + 40.0f, slider.y);
    model.smoothButton.on.set (false);

    // One line at a time: the slider's line itself.
    page.setFrame ({ 2, 2, 396, 46 });
    model.colourButton.on.set (true);
    EXPECT_GT (frameOf (&model.parameterSlider).width, 0.0f);
    model.colourButton.on.set (false);
}

TEST_F (SetupPageFixture, APageStaysWhereItWasWhenTheWindowChangesSize)
{
    page.setFrame ({ 2, 2, 396, 46 });

    // Steps forward until closeButton is shown or there are no more pages.
    while (frameOf (&model.closeButton).width == 0.0f && model.pageDownButton.enabled)
        model.pageDownButton.released.perform();

    // Growing the frame keeps the page that shows closeButton instead of returning to the first
    // page.
    page.setFrame ({ 2, 2, 396, 116 });
    EXPECT_GT (frameOf (&model.closeButton).width, 0.0f);
    page.setFrame ({ 5, 5, 922, 420 });
    EXPECT_FALSE (page.isPaged());
}

} // namespace morvane::View
