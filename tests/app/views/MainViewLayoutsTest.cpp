/*
 * Lays out the root Application on its own view model at many editor and page sizes and checks
 * which arrangement shows (strip, medium, narrow or wide), the frames of its pad, row and panels,
 * and how hold mode, panel toggles and layout selection share out the row and the page. The
 * fixture reaches each arrangement through the chain mainPage, multiHeight, then tall or strip or
 * medium, then narrow or wide, and its shown helper reports the arrangement and its frames. Tests
 * drive the layout by setting model values or calling setFrame, then read frames straight back, so
 * each change is expected to lay out again at once.
 */
#include "app/views/Application.h"
#include "app/views/LayoutPlacement.h"
#include "app/views/MainViewLayouts.h"
#include "app/views/MainViewPanels.h"
#include "app/views/MainViewRows.h"

#include "abstract_ui/ButtonView.h"
#include "abstract_ui/Typefaces.h"
#include "abstract_ui/ViewRendering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace morvane::View
{

namespace
{
    using AbstractUI::Frame;

    /** The root view on its own view model, laid out without any component. */
    struct ApplicationFixture : testing::Test
    {
        MainViewLayouts& mainPage() { return viewOf<MainViewLayouts> (application.mainPage); }
        // multiHeight's tall child holds the width switch, so the narrow and wide arrangements are
        // reached through it.
        MainViewMultiHeight& heights() { return viewOf<MainViewMultiHeight> (mainPage().multiHeight); }
        MainViewMultiWidth& widths() { return viewOf<MainViewMultiWidth> (heights().tall); }
        Minimal_SmallestMainView& strip() { return viewOf<Minimal_SmallestMainView> (heights().strip); }
        Medium_MainView& medium() { return viewOf<Medium_MainView> (heights().medium); }
        Minimal_MainView& narrow() { return viewOf<Minimal_MainView> (widths().narrow); }
        MainView& wide() { return viewOf<MainView> (widths().wide); }

        RowSetup_Transport& wideTransport()
        {
            return viewOf<RowSetup_Transport> (viewOf<RowSetup> (wide().row).transport);
        }

        MinimalRow_Setup::Subgroup& narrowSubgroup()
        {
            return viewOf<MinimalRow_Setup::Subgroup> (viewOf<MinimalRow_Setup> (narrow().row).subgroup);
        }

        /** The arrangement shown, and the frames of its pad and its control row (the
            strip has no row: its frame is the pad's).
        */
        std::string shown (Frame& pad, Frame& row)
        {
            // The checks go from smallest to largest arrangement, and wide is what is left when
            // none of the others is visible.
            if (strip().isVisible())
            {
                pad = strip().pad.view->getFrame();
                row = pad;
                return "strip";
            }

            const auto framesOf = [&] (auto& arrangement)
            {
                pad = arrangement.pad.view->getFrame();
                row = arrangement.row.view->getFrame();
            };

            if (medium().isVisible())
                return framesOf (medium()), "medium";

            if (narrow().isVisible())
                return framesOf (narrow()), "narrow";

            // The wide arrangement gives its pad frame through padFrame rather than a pad element.
            pad = wide().padFrame();
            row = wide().row.view->getFrame();
            return "wide";
        }

        // Sets the switch's selection directly and then fires selectedChanged by hand, which is
        // what makes the view model and layout follow the new mode.
        void selectHoldMode (std::uint64_t mode)
        {
            model.mainView.holdModeSwitch.selected = mode;
            model.mainView.holdModeSwitch.selectedChanged.perform();
        }

        ViewModel::ViewModel model;
        // Declared after model, so the model is built first and outlives the application.
        Application application { model };
    };

    void expectFrame (const Frame& actual, Frame expected)
    {
        EXPECT_NEAR (actual.x, expected.x, 0.01f);
        EXPECT_NEAR (actual.y, expected.y, 0.01f);
        EXPECT_NEAR (actual.width, expected.width, 0.01f);
        EXPECT_NEAR (actual.height, expected.height, 0.01f);
    }
} // namespace

// Traced for 932 x 430: margin 5 leaves a 922 x 420 page, the pad takes 380, and the row sits at
// 384 with height 36, ending at 420. At 932 x 50 the 2-pixel margin leaves 928 x 46, and 928 - 130
// = 798 for the strip's pad, starting at 34.
TEST_F (ApplicationFixture, EditorSizeChoosesArrangementMarginsAndFrames)
{
    struct Case
    {
        float width, height;
        const char* arrangement;
        float margin;
        bool small;
        Frame pad, row;
    };

    // Pages lie inside the margins; a row of 36 pixels sits 4 below the pad; the strip's pad
    // gets the page width less 130 pixels of small buttons and gaps.
    const Case cases[] = {
        { 932, 430, "wide", 5, false, { 0, 0, 922, 380 }, { 0, 384, 922, 36 } },
        { 440, 430, "narrow", 2, true, { 0, 0, 436, 386 }, { 0, 390, 436, 36 } },
        { 450, 200, "narrow", 5, false, { 0, 0, 440, 150 }, { 0, 154, 440, 36 } },
        { 451, 200, "narrow", 5, false, { 0, 0, 441, 150 }, { 0, 154, 441, 36 } },
        { 932, 160, "medium", 5, false, { 0, 0, 922, 110 }, { 0, 114, 922, 36 } },
        { 932, 161, "medium", 5, false, { 0, 0, 922, 111 }, { 0, 115, 922, 36 } },
        { 932, 50, "strip", 2, true, { 34, 0, 798, 46 }, { 34, 0, 798, 46 } },
        { 932, 45, "strip", 2, true, { 34, 0, 798, 41 }, { 34, 0, 798, 41 } },
    };

    // Each case calls setFrame on the same application, so every size is also checked after a
    // change from the size before it.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.width) + " x " + std::to_string (c.height));
        application.setFrame ({ 0, 0, c.width, c.height });

        Frame pad, row;
        EXPECT_EQ (shown (pad, row), c.arrangement);
        expectFrame (mainPage().getFrame(), { c.margin, c.margin, c.width - 2 * c.margin, c.height - 2 * c.margin });
        // The 2-pixel margin and smallView go together in every case, for narrow at 440 x 430 as
        // well as for the strip.
        EXPECT_EQ (model.display.smallView.value, c.small);
        expectFrame (pad, c.pad);
        expectFrame (row, c.row);
    }
}

// Sizes here are page sizes with no margin: heights up to 50 give the strip, 50.5 to 160 give
// medium, and above that a width of 450 gives narrow while 451 gives wide.
TEST_F (ApplicationFixture, PageSizeThresholdsPickTheArrangement)
{
    // The editor cases above agree: 451 x 200 leaves a 441-wide page and still shows narrow, as
    // its height is below 161.
    const std::pair<Frame, const char*> cases[] = {
        { { 0, 0, 922, 50 }, "strip" },   { { 0, 0, 922, 50.5f }, "medium" }, { { 0, 0, 922, 160 }, "medium" },
        { { 0, 0, 450, 161 }, "narrow" }, { { 0, 0, 451, 161 }, "wide" },
    };

    for (const auto& [frame, arrangement] : cases)
    {
        mainPage().setFrame (frame);
        Frame pad, row;
        EXPECT_EQ (shown (pad, row), arrangement) << frame.width << " x " << frame.height;
    }
}

// "undo" and "redo" end the transport column beside the widest mode's buttons, whichever panels
// are open; the page toggles keep their room in the setup column.
TEST_F (ApplicationFixture, WideRowKeepsUndoAndRedoInReachBesideEveryModesButtons)
{
    application.setFrame ({ 0, 0, 932, 430 });
    auto& row = viewOf<RowSetup> (wide().row);
    auto& transport = wideTransport();
    const auto end = [] (const AbstractUI::LayoutElement& e) { return e.view->getFrame().x + e.view->getFrame().width; };
    const auto font = juce::Font (AbstractUI::getNunitoFont()).withHeight (18.0f);

    // Every mode is checked with the scene and layer panels both closed and both open.
    for (const bool panelShown : { false, true })
    {
        model.mainView.displayScenes.set (panelShown);
        model.mainView.displayLayers.set (panelShown);

        for (const std::uint64_t mode : { 0u, 1u, 2u, 3u })
        {
            selectHoldMode (mode);
            const auto width = row.transport.view->getFrame().width;
            // Undo must start at or after the end of ping and pause, whichever ends later, so no
            // mode's buttons overlap it.
            EXPECT_LE (std::max (end (transport.pingButton), end (transport.pauseButton)), transport.undoButton.view->getFrame().x)
                << "mode " << mode;
            // Redo ends flush with the transport column's right edge.
            EXPECT_NEAR (end (transport.redoButton), width, 0.01f) << "mode " << mode;
        }
    }

    // Both buttons must fit the text "undo" at the 18-pixel editor font with 8 pixels to spare.
    for (const auto* button : { &transport.undoButton, &transport.redoButton })
        EXPECT_LE (font.getStringWidthFloat ("undo") + 8.0f, button->view->getFrame().width);

    auto& mediumTransport = viewOf<RowSetup_Transport> (viewOf<RowSetup> (medium().row).transport);
    // The medium row keeps the undo element but lays it out at zero width.
    EXPECT_EQ (mediumTransport.undoButton.view->getFrame().width, 0.0f) << "only the full arrangement has room";
}

// Modes 0 to 3 are off, hold, loop and once; the hold mode switch keeps 192 pixels throughout, and
// transform is enabled only for loop and once.
TEST_F (ApplicationFixture, HoldModeGivesWidthOnlyToItsTransportButtons)
{
    struct Case
    {
        std::uint64_t mode;
        float toggle, pause, trigger;  // wide row; reverse and ping follow trigger
        bool transformEnabled;
    };

    const Case cases[] = {
        { 0, 0, 0, 0, false },   // off
        { 1, 0, 0, 0, false },   // hold
        { 2, 0, 0, 72, true },   // loop
        { 3, 64, 56, 0, true },  // once
    };

    application.setFrame ({ 0, 0, 932, 430 });
    auto& transport = wideTransport();
    auto& subgroup = narrowSubgroup();
    const auto widthOf = [] (const AbstractUI::LayoutElement& e) { return e.view->getFrame().width; };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.mode);
        selectHoldMode (c.mode);

        EXPECT_EQ (widthOf (transport.holdModeSwitch), 192.0f);
        EXPECT_EQ (widthOf (transport.toggleButton), c.toggle);
        EXPECT_EQ (widthOf (transport.pauseButton), c.pause);
        EXPECT_EQ (widthOf (transport.triggerButton), c.trigger);
        EXPECT_EQ (widthOf (transport.reverseButton), c.trigger);
        EXPECT_EQ (widthOf (transport.pingButton), c.trigger);
        EXPECT_EQ (model.mainView.transformButton.enabled, c.transformEnabled);

        // The small row shares its width among the buttons of the mode and setup.
        const auto share = c.mode >= 2 ? 1.0f / 3.0f : 1.0f;
        // The subgroup's width less 2 pixels is what the buttons share.
        const auto groupWidth = subgroup.getFrame().width - 2.0f;
        EXPECT_NEAR (widthOf (subgroup.setupButton), groupWidth * share, 0.01f);
        EXPECT_NEAR (widthOf (subgroup.toggleButton), c.mode == 3 ? groupWidth * share : 0.0f, 0.01f);
        EXPECT_NEAR (widthOf (subgroup.pauseButton), c.mode == 3 ? groupWidth * share : 0.0f, 0.01f);
        EXPECT_NEAR (widthOf (subgroup.triggerButton), c.mode == 2 ? groupWidth * share : 0.0f, 0.01f);
        EXPECT_NEAR (widthOf (subgroup.loopModeButton), c.mode == 2 ? groupWidth * share : 0.0f, 0.01f);
    }
}

TEST_F (ApplicationFixture, PingDrawsTheReverseButtonInGreys)
{
    auto& reverse = *wideTransport().reverseButton.view;
    // Attaches the reverse button at 72 x 36 and samples a pixel near its top edge, centred across
    // its width.
    AbstractUI::test::AttachedView attached (reverse, 72, 36);
    const auto outline = [&] { return attached.render().getPixelAt (36, 1); };

    // Before ping, the outline pixel is light, with red above 0xd0.
    EXPECT_GT (outline().getRed(), 0xd0);

    // Turning ping on is expected to set customColours on reverse and turn the outline a grey near
    // 0x9a in red and blue.
    model.mainView.pingButton.on.set (true);
    EXPECT_TRUE (model.mainView.reverseButton.customColours);
    EXPECT_NEAR (outline().getRed(), 0x9a, 3);
    EXPECT_NEAR (outline().getBlue(), 0x9a, 3);

    // Turning ping off again restores the light outline.
    model.mainView.pingButton.on.set (false);
    EXPECT_GT (outline().getRed(), 0xd0);
}

TEST_F (ApplicationFixture, ShowSetupSwitchesPagesAtOnce)
{
    EXPECT_TRUE (application.mainPage.view->isVisible());
    EXPECT_FALSE (application.setupPage.view->isVisible());

    // Setting showSetup swaps the two pages' visibility without a new setFrame.
    model.display.showSetup.set (true);
    EXPECT_FALSE (application.mainPage.view->isVisible());
    EXPECT_TRUE (application.setupPage.view->isVisible());

    ViewModel::ViewModel alreadySet;
    // The value is written without set, so a second Application built on it must read the initial
    // value in its constructor.
    alreadySet.display.showSetup.value = true;
    const Application opened (alreadySet);
    EXPECT_TRUE (opened.setupPage.view->isVisible()) << "an editor opened on the setup page shows it first";
    EXPECT_FALSE (opened.mainPage.view->isVisible());
}

// Under the pad in L1, each one-row panel takes 40 pixels and timing 120: with timing open the pad
// shrinks from 380 to 260 and timing fills 264 to 384, up to the row. In L2 the pad keeps its
// height, takes 0.4 of 922, and panels stack in a column from 372.8.
TEST_F (ApplicationFixture, PanelsOpenUnderThePadInL1AndBesideItInL2)
{
    struct Case
    {
        std::vector<Panel> open;
        size_t layout;
        Frame pad;
        std::vector<Frame> panels;  // the open ones, in toggle order, in the arrangement's coordinates
    };

    // Under the pad each panel row takes 36 pixels and a gap of 4; timing has three rows.
    // Beside it, every line is a row and the column takes three fifths of the width, 4 pixels
    // of it to keep off the pad.
    const float padWidth = 922.0f * 0.4f, column = 922.0f * 0.6f, beside = padWidth + 4.0f;
    const Case cases[] = {
        { {}, 0, { 0, 0, 922, 380 }, {} },
        { { Panel::timing }, 0, { 0, 0, 922, 260 }, { { 0, 264, 922, 120 } } },
        { { Panel::scenes }, 0, { 0, 0, 922, 340 }, { { 0, 344, 922, 40 } } },
        { { Panel::transitions }, 0, { 0, 0, 922, 340 }, { { 0, 344, 922, 40 } } },
        { { Panel::transform }, 0, { 0, 0, 922, 340 }, { { 0, 344, 922, 40 } } },
        { { Panel::monitor }, 0, { 0, 0, 922, 180 }, { { 0, 184, 922, 200 } } },
        { { Panel::timing, Panel::scenes, Panel::transitions },
          0,
          { 0, 0, 922, 180 },
          { { 0, 184, 922, 120 }, { 0, 304, 922, 40 }, { 0, 344, 922, 40 } } },
        { { Panel::scenes, Panel::transitions, Panel::transform },
          0,
          { 0, 0, 922, 260 },
          { { 0, 264, 922, 40 }, { 0, 304, 922, 40 }, { 0, 344, 922, 40 } } },
        { {}, 1, { 0, 0, 922, 380 }, {} },
        { { Panel::scenes }, 1, { 0, 0, padWidth, 380 }, { { beside, 0, column - 4, 80 } } },
        { { Panel::monitor }, 1, { 0, 0, padWidth, 380 }, { { beside, 0, column - 4, 360 } } },
        { { Panel::timing, Panel::scenes }, 1, { 0, 0, padWidth, 380 }, { { beside, 0, column - 4, 240 }, { beside, 240, column - 4, 80 } } },
        { { Panel::scenes, Panel::transitions, Panel::transform },
          1,
          { 0, 0, padWidth, 380 },
          { { beside, 0, column - 4, 80 }, { beside, 80, column - 4, 80 }, { beside, 160, column - 4, 80 } } },
    };

    application.setFrame ({ 0, 0, 932, 430 });
    // Also sets the wide 932 x 430 editor once for every case, as all panels here show in the wide
    // arrangement.
    selectHoldMode (2);  // "transform" is a toggle only while a mode records

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.open.size()) + " open in L" + std::to_string (c.layout + 1));
        // layoutSelection picks L1 at 0 and L2 at 1.
        model.mainView.layoutSelection.set (c.layout);

        // Each toggle is set for every case, so panels opened by an earlier case are closed again.
        for (const auto panel : allPanels)
            panelToggle (model.mainView, panel).on.set (std::find (c.open.begin(), c.open.end(), panel) != c.open.end());

        Frame pad, row;
        ASSERT_EQ (shown (pad, row), "wide");
        expectFrame (pad, c.pad);
        expectFrame (row, { 0, 384, 922, 36 });
        // The pad is never expected below 160 pixels high.
        EXPECT_GE (pad.height, 160.0f);

        auto& under = wide().panelsUnder.sharedLines;
        auto& besidePad = wide().panelsBeside();
        size_t k = 0;

        // Each panel has an element in both places, under the pad and beside it; only the one for
        // the selected layout may show, and only if its panel is open.
        for (size_t p = 0; p < std::size (allPanels); ++p)
        {
            const bool open = std::find (c.open.begin(), c.open.end(), allPanels[p]) != c.open.end();
            auto& shownHere = c.layout == 0 ? under[p] : besidePad[p];
            auto& hiddenThere = c.layout == 0 ? besidePad[p] : under[p];
            EXPECT_EQ (shownHere.view->isVisible(), open);
            EXPECT_FALSE (hiddenThere.view->isVisible());

            if (! open)
                continue;

            auto frame = shownHere.view->getFrame();

            // Beside-panels lie inside the top view's panel column, so both offsets are added to
            // compare in the arrangement's coordinates.
            if (c.layout == 1)
                frame.x += wide().top.view->getFrame().x + viewOf<PadBesidePanels> (wide().top).panelColumn.view->getFrame().x;

            expectFrame (frame, c.panels[k++]);
        }
    }
}

// With every toggle on, panels that would push the pad below 160 pixels are hidden instead. At 932
// x 300 the page is 290: pad 170, scenes and transitions 80, a gap of 4 and the row's 36 fill it,
// and timing's 120 cannot also fit.
TEST_F (ApplicationFixture, PanelsThatDoNotFitWaitUntilThePageGrows)
{
    // Which arrangement of each panel shows: '-' none, 's' under the pad with shared rows,
    // 'l' under it with a row per line, 'b' beside it.
    struct Case
    {
        float width, height;
        size_t layout;
        const char* shownPanels;  // timing, scenes, transitions, transform, monitor
        Frame pad;
    };

    const Case cases[] = {
        { 932, 300, 0, "-ss--", { 0, 0, 922, 170 } },  // the pad keeps 160 pixels; timing's three rows wait
        { 932, 200, 0, "-----", { 0, 0, 922, 150 } },
        { 932, 175, 0, "-----", { 0, 0, 922, 125 } },  // just above the medium arrangement
        { 700, 430, 0, "-lsl-", { 0, 0, 690, 180 } },  // too narrow to share rows
        { 932, 300, 1, "b----", { 0, 0, 922 * 0.4f, 250 } },
        { 500, 430, 1, "-----", { 0, 0, 490, 380 } },  // too narrow for the column
    };

    // Loop mode makes transform a toggle, so all five panels can be opened.
    selectHoldMode (2);

    for (const auto panel : allPanels)
        panelToggle (model.mainView, panel).on.set (true);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.width) + " x " + std::to_string (c.height) + " in L" + std::to_string (c.layout + 1));
        model.mainView.layoutSelection.set (c.layout);
        // The layout is chosen before setFrame, so each case is laid out once with its own layout.
        application.setFrame ({ 0, 0, c.width, c.height });

        Frame pad, row;
        ASSERT_EQ (shown (pad, row), "wide");
        expectFrame (pad, c.pad);

        for (size_t p = 0; p < std::size (allPanels); ++p)
        {
            // The same panel in its three arrangements, keyed by the codes of shownPanels.
            const std::pair<char, AbstractUI::LayoutElement*> arrangements[] = {
                { 's', &wide().panelsUnder.sharedLines[p] },
                { 'l', &wide().panelsUnder.linePerRow[p] },
                { 'b', &wide().panelsBeside()[p] },
            };

            for (const auto& [code, panel] : arrangements)
            {
                EXPECT_EQ (panel->view->isVisible(), c.shownPanels[p] == code) << "panel " << p << " '" << code << "'";

                if (! panel->view->isVisible())
                    continue;

                // A shown panel must end at or above the row's top.
                EXPECT_LE (panel->view->getFrame().y + panel->view->getFrame().height, row.y);

                // Each widget in a shown panel row must end inside that row, with 0.01 of slack
                // for rounding.
                for (auto& panelRow : viewOf<PanelView> (*panel).rows)
                    for (auto& widget : viewOf<PanelRow> (panelRow).widgets)
                        EXPECT_LE (widget.view->getFrame().x + widget.view->getFrame().width,
                                   panelRow.view->getFrame().width + 0.01f);
            }
        }

        // "console" is lit only while its list shows; greyed, it says why.
        EXPECT_EQ (model.mainView.consoleButton.enabled, c.shownPanels[4] != '-');
    }

    // With only monitor open and the editor at 932 x 430 in L1, the console list fits, so
    // consoleButton is lit again.
    for (const auto panel : allPanels)
        panelToggle (model.mainView, panel).on.set (panel == Panel::monitor);

    model.mainView.layoutSelection.set (0);
    application.setFrame ({ 0, 0, 932, 430 });
    EXPECT_TRUE (model.mainView.consoleButton.enabled);
}

TEST_F (ApplicationFixture, SmallArrangementsShowNoPanelsAndNoPageToggles)
{
    for (const auto panel : allPanels)
        panelToggle (model.mainView, panel).on.set (true);

    // Every panel toggle is on, yet neither arrangement has room for panels.
    const std::pair<Frame, const char*> cases[] = { { { 0, 0, 932, 160 }, "medium" },
                                                    { { 0, 0, 440, 430 }, "narrow" } };

    for (const auto& [frame, arrangement] : cases)
    {
        application.setFrame (frame);
        Frame pad, row;
        ASSERT_EQ (shown (pad, row), arrangement);
        // No panel sits between pad and row: the row starts 4 pixels below the pad.
        EXPECT_EQ (row.y, pad.height + 4.0f) << arrangement << ": the row stays right under the pad";
    }

    auto& mediumSetup = viewOf<RowSetup_Setup> (viewOf<RowSetup> (medium().row).setup);
    // Medium has no page toggles, and its setup button is laid out at 144 pixels.
    EXPECT_TRUE (mediumSetup.pageToggles.empty());
    EXPECT_EQ (mediumSetup.setupButton.view->getFrame().width, 144.0f);
}

TEST_F (ApplicationFixture, PageTogglesAndPanelTextsFitAtTheEditorsSize)
{
    application.setFrame ({ 0, 0, 932, 430 });
    selectHoldMode (2);
    // Sets the layout button's title by hand so its width can be checked against "L2".
    model.mainView.layoutButton.title = "L2";
    auto& toggles = viewOf<RowSetup_Setup> (viewOf<RowSetup> (wide().row).setup).pageToggles;
    // Six toggles: the five panels, then the layout button.
    ASSERT_EQ (toggles.size(), 6u);

    const char* titles[] = { "timing", "scenes", "transitions", "transform", "console", "L2" };
    // The editor's typeface at the buttons' default size.
    const auto font = juce::Font (AbstractUI::getNunitoFont()).withHeight (18.0f);

    for (size_t t = 0; t < toggles.size(); ++t)
    {
        const auto& button = static_cast<AbstractUI::View::Button&> (*toggles[t].view);
        EXPECT_EQ (button.model.title, titles[t]);
        // Each toggle must fit its title at the 18-pixel Nunito font with 8 pixels to spare.
        EXPECT_LE (font.getStringWidthFloat (titles[t]) + 8.0f, toggles[t].view->getFrame().width) << titles[t];
    }

    // The last toggle ends inside the row's setup column.
    const auto& setupColumn = *viewOf<RowSetup> (wide().row).setup.view;
    EXPECT_LE (toggles.back().view->getFrame().x + toggles.back().view->getFrame().width, setupColumn.getFrame().width);

    // With all four panels open, in both layouts, every button's title fits its frame and
    // every row ends inside the page.
    for (const auto panel : allPanels)
        panelToggle (model.mainView, panel).on.set (true);

    // Both layouts are checked at the 932 x 430 editor with loop mode set, so the beside column
    // has room.
    for (size_t layout : { 0u, 1u })
    {
        model.mainView.layoutSelection.set (layout);
        auto& panels = layout == 0 ? wide().panelsUnder.sharedLines : wide().panelsBeside();

        for (auto& panel : panels)
        {
            for (auto& row : viewOf<PanelView> (panel).rows)
            {
                for (auto& widget : viewOf<PanelRow> (row).widgets)
                {
                    const auto frame = widget.view->getFrame();
                    EXPECT_LE (frame.x + frame.width, row.view->getFrame().width + 0.01f) << "L" << layout + 1;

                    // Only widgets that are buttons get the title check, with the same 8-pixel
                    // spare as the toggles.
                    if (const auto* button = dynamic_cast<AbstractUI::View::Button*> (widget.view.get()))
                    {
                        EXPECT_LE (font.getStringWidthFloat (button->model.title) + 8.0f, frame.width)
                            << button->model.title << " in L" << layout + 1;
                    }
                }
            }
        }
    }
}

} // namespace morvane::View
