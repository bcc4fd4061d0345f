/*
 * Lays out the setup page, which either shows every line of widget groups above a lower row
 * (output list and buttons column) or, when that does not fit, splits the lines into pages turned
 * by a pager. placeGroups builds the groups in the order the GroupIndex values name; linesWith
 * packs them into lines that fit the width and inserts the slider group beside the group whose
 * button is on; _layoutViewResized decides between layOutAll and layOutPages. The fields page,
 * pageGroup, shownOwner, pages, shownLines and placed carry state between layout passes, and built
 * holds every pass back until the constructor has finished subscribing.
 */
#include "app/views/SetupViewLayout.h"

#include "abstract_ui/IndexedOptionValueView.h"
#include "abstract_ui/LabelView.h"
#include "abstract_ui/NSwitchView.h"
#include "abstract_ui/SliderView.h"
#include "abstract_ui/VLineView.h"
#include "app/views/LayoutPlacement.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace morvane::View
{

using AbstractUI::LayoutValue;

namespace
{
    // Width of each of the five layer list buttons.
    constexpr float listButton = 36.0f;
    constexpr float overrideButton = 28.0f;
    /** Room for a value the layer follows, such as "cc: 127 (main)". */
    constexpr float followedButton = 112.0f;
    constexpr float pagerWidth = 32.0f;
    /** Paged lines grow with the window up to this height. */
    constexpr float tallestPagedLine = 48.0f;
    /** The buttons column's least height: three rows of buttons and the about text. */
    constexpr float lowerRowMinimum = 3.0f * SetupView::lineHeight + 3.0f * SetupView::lineGap + 24.0f;
    /** The least width of the lower row with the output list beside the buttons column, whose
        about text needs about 280 pixels.
    */
    constexpr float lowerRowWithListMinimum = 2.0f * 280.0f + 8.0f;

    using Part = WidgetGroup::Part;
    using Placing = SetupView::Group::Placing;

    AbstractUI::ViewBase* button (AbstractUI::ViewModel::Button& model)
    {
        return new AbstractUI::View::Button (model);
    }

    // A null view tells WidgetGroup's constructor to add a spacer instead of a widget.
    Part gap (float pixels)
    {
        return { nullptr, LayoutValue::Pixels (pixels) };
    }

    Part fixed (AbstractUI::ViewBase* view, float pixels)
    {
        return { view, LayoutValue::Pixels (pixels) };
    }

    // The minimum is what the group counts for this part when fitting lines; a fixed part counts
    // its pixels instead.
    Part shared (AbstractUI::ViewBase* view, float ratio, float minimum)
    {
        return { view, LayoutValue::Ratio (ratio), minimum };
    }

    // Built both as a paged line and inside ButtonsColumn, each call making new views; its minimum
    // is 120 + 4 + 120 = 244 pixels.
    WidgetGroup* linksGroup (ViewModel::SetupView& model)
    {
        return new WidgetGroup ({ shared (button (model.manualButton), 1.0f, 120.0f), gap (4.0f),
                                  shared (button (model.appsButton), 2.0f, 120.0f) });
    }

    // Its minimum adds up to 40 + 60 + 4 + 60 + 4 + 52 + 4 + 52 + 4 + 52 = 332 pixels.
    WidgetGroup* filesGroup (ViewModel::SetupView& model)
    {
        return new WidgetGroup ({ shared (new AbstractUI::View::Label (model.fileLabel), 1.0f, 40.0f),
                                  shared (button (model.importButton), 1.0f, 60.0f), gap (4.0f),
                                  shared (button (model.exportButton), 1.0f, 60.0f), gap (4.0f),
                                  shared (button (model.clearButton), 1.0f, 52.0f), gap (4.0f),
                                  shared (button (model.undoButton), 1.0f, 52.0f), gap (4.0f),
                                  shared (button (model.redoButton), 1.0f, 52.0f) });
    }

    /** The page's groups in reading order; the indices below name them. */
    enum GroupIndex : size_t
    {
        // Each value is the position at which placeGroups pushes its group, so the two orders must
        // change together.
        layersGroup,
        hueGroup,
        enableGroup,
        controlGroup,
        channelGroup,
        ccGroup,
        rangeGroup,
        typeGroup,
        curveGroup,
        smoothGroup,
        sliderGroup,
        filesLine,
        closeLine,
        linksLine,
        outputListLine
    };

    SetupView::Group group (AbstractUI::LayoutViewCommon& page, WidgetGroup* view, Placing placing)
    {
        // The group's frame is set later by placeLine, not by the size given here.
        return { place (page, view, {}), placing };
    }

    std::vector<SetupView::Group> placeGroups (AbstractUI::LayoutViewCommon& page, ViewModel::SetupView& model)
    {
        std::vector<SetupView::Group> groups;
        const auto add = [&] (Placing placing, std::initializer_list<Part> parts)
        { groups.push_back (group (page, new WidgetGroup (parts), placing)); };

        // Groups marked follows may join the line before them when it has room; startsLine and
        // ownLine always begin a new line.
        add (Placing::startsLine, { shared (new AbstractUI::View::Slider (model.layerSelectionSlider), 1.0f, 120.0f),
                                    gap (4.0f), fixed (button (model.layerMoveLeftButton), listButton),
                                    fixed (button (model.layerMoveRightButton), listButton),
                                    fixed (button (model.layerRemoveButton), listButton),
                                    fixed (button (model.layerDuplicateButton), listButton),
                                    fixed (button (model.layerInsertButton), listButton) });
        add (Placing::follows, { fixed (button (model.colourButton), followedButton) });
        add (Placing::follows,
             { fixed (new AbstractUI::View::Label (model.enableLabel), 72.0f),
               fixed (button (model.enableScenesButton), 72.0f), fixed (button (model.enableLayersButton), 72.0f) });
        add (Placing::startsLine, { fixed (new AbstractUI::View::NSwitch (model.controlSwitch), 96.0f) });
        add (Placing::follows,
             { fixed (button (model.channelButton), followedButton),
               fixed (button (model.overrideChannelButton), overrideButton), fixed (button (model.useOneButton), 72.0f),
               fixed (button (model.overrideCommonChannelButton), overrideButton) });
        add (Placing::follows, { fixed (button (model.ccButton), followedButton),
                                 fixed (button (model.overrideCcButton), overrideButton) });
        add (Placing::follows,
             { fixed (button (model.minButton), 64.0f), gap (4.0f), fixed (button (model.maxButton), 64.0f) });
        add (Placing::startsLine,
             { fixed (button (model.typeButton), 184.0f), fixed (button (model.overrideTypeButton), overrideButton) });
        add (Placing::follows, { fixed (button (model.curveButton), 120.0f),
                                 fixed (button (model.overrideCurveButton), overrideButton) });
        add (Placing::follows, { fixed (button (model.smoothButton), 136.0f),
                                 fixed (button (model.overrideSmoothButton), overrideButton) });
        // The slider group is skipped when lines are packed and is inserted by linesWith next to
        // the group whose button is on.
        add (Placing::slider, { shared (new AbstractUI::View::Slider (model.parameterSlider), 1.0f, 150.0f),
                                fixed (new AbstractUI::View::NSwitch (model.stepSwitch), 64.0f) });
        // Turning pages, "close" comes before the links, which are wanted least.
        groups.push_back (group (page, filesGroup (model), Placing::ownLine));
        add (Placing::ownLine, { shared (button (model.closeButton), 1.0f, 100.0f) });
        groups.push_back (group (page, linksGroup (model), Placing::ownLine));
        add (Placing::ownLine,
             { shared (new AbstractUI::View::IndexedOptionValue (model.outputPortList), 1.0f, 200.0f) });

        // These four appear only when paged; unpaged, the lower row shows its own instances of the
        // same widgets.
        for (const auto index : { linksLine, filesLine, closeLine, outputListLine })
            groups[index].pagedOnly = true;

        // The output list counts as three lines tall; on short pages layOutPages caps it at the
        // page's capacity.
        groups[outputListLine].lines = 3;
        return groups;
    }

    const WidgetGroup& groupView (const SetupView::Group& group)
    {
        return viewOf<WidgetGroup> (group.element);
    }

    // Fires enabledChanged only when the state really changes.
    void enableButton (AbstractUI::ViewModel::Button& button, bool enabled)
    {
        if (button.enabled == enabled)
            return;

        button.enabled = enabled;
        button.enabledChanged.perform();
    }
} // namespace

// The group's minimum adds fixed parts and gaps at their pixels and shared parts at their declared
// minimum; the layer group, for example, needs 120 + 4 + 5 × 36 = 304 pixels and stretches.
WidgetGroup::WidgetGroup (std::initializer_list<Part> partList)
{
    for (const auto& part : partList)
    {
        if (part.view == nullptr)
            gaps.push_back (std::make_unique<AbstractUI::AddSpacer> (this, part.size));
        else
            parts.push_back (place (*this, part.view, part.size));

        const bool ratio = part.size.type == LayoutValue::ratio;
        minimum += ratio ? part.minimum : part.size.value;
        // Any single ratio part makes the group take a share of its line's spare width.
        stretching = stretching || ratio;
    }
}

// Links, files and close take 36 pixels each; the about text takes the rest of the column's
// height.
ButtonsColumn::ButtonsColumn (ViewModel::SetupView& setupViewModel)
    : model (setupViewModel)
    , manualButtons (place (*this, linksGroup (model), LayoutValue::Pixels (36.0f)))
    , aboutLabel (place (*this, new AbstractUI::View::Label (model.aboutLabel), LayoutValue::Ratio (1.0f)))
    , fileButtons (place (*this, filesGroup (model), LayoutValue::Pixels (36.0f)))
    , closeButton (placeButton (*this, model.closeButton, LayoutValue::Pixels (36.0f)))
{
}

// List and buttons column share the row equally around the 8-pixel divider.
Row8MIDIAndButtons::Row8MIDIAndButtons (ViewModel::SetupView& setupViewModel)
    : model (setupViewModel)
    , outputPortList (
          place (*this, new AbstractUI::View::IndexedOptionValue (model.outputPortList), LayoutValue::Ratio (1.0f)))
    , divider (place (*this, new AbstractUI::View::VLine(), LayoutValue::Pixels (8.0f)))
    , buttons (place (*this, new ButtonsColumn (model), LayoutValue::Ratio (1.0f)))
    , update_displayMIDI (
          [this]
          {
              // Without the list (in a plug-in) the buttons take the whole row.
              const bool shown = model.displayMIDI.value;
              outputPortList.view->setVisible (shown);
              divider.view->setVisible (shown);
              // Hiding alone would keep the room; collapsing to zero lets the buttons column take
              // the whole row.
              outputPortList.setLayoutValue (shown ? LayoutValue::Ratio (1.0f) : LayoutValue::Pixels (0.0f));
              divider.setLayoutValue (LayoutValue::Pixels (shown ? 8.0f : 0.0f));
          })
{
    update_displayMIDI.subscribeTo (model.displayMIDI.action);
}

SetupPager::SetupPager (ViewModel::SetupView& setupViewModel)
    : model (setupViewModel)
    , upButton (placeButton (*this, model.pageUpButton, LayoutValue::Ratio (1.0f)))
    , pageLabel (place (*this, new AbstractUI::View::Label (model.pageLabel), LayoutValue::Pixels (4.0f)))
    , downButton (placeButton (*this, model.pageDownButton, LayoutValue::Ratio (1.0f)))
{
}

// Below two lines and a gap tall, the arrows split the height and the label shrinks to a gap;
// taller, each arrow is one line high and the label takes the middle, but it only shows from three
// lines' height up.
void SetupPager::arrangeFor (float height)
{
    const bool oneLine = height < 2.0f * SetupView::lineHeight + SetupView::lineGap;
    const auto arrow = oneLine ? LayoutValue::Ratio (1.0f) : LayoutValue::Pixels (SetupView::lineHeight);
    upButton.storeLayoutValue (arrow);
    downButton.storeLayoutValue (arrow);
    pageLabel.storeLayoutValue (oneLine ? LayoutValue::Pixels (SetupView::lineGap) : LayoutValue::Ratio (1.0f));
    pageLabel.view->setVisible (height >= 3.0f * SetupView::lineHeight);
}

SetupView::SetupView (ViewModel::SetupView& setupViewModel)
    : model (setupViewModel)
    , groups (placeGroups (*this, model))
    , lowerRow (place (*this, new Row8MIDIAndButtons (model), {}))
    , pager (place (*this, new SetupPager (model), {}))
    , update_lines ([this] { _layoutViewResized(); })
    , update_sliderShown (
          [this]
          {
              const auto owner = sliderOwner();

              // Switching between buttons of the same group, such as min and max of rangeGroup,
              // needs no new layout.
              if (owner == shownOwner)
                  return;

              // A setting just chosen: its slider's page shows.
              shownOwner = owner;

              // Setting pageGroup makes the paged layout turn to the page that holds the slider.
              if (owner != none)
                  pageGroup = sliderGroup;

              _layoutViewResized();
          })
    , action_pageUp ([this] { showPage (page == 0 ? 0 : page - 1); })
    , action_pageDown ([this] { showPage (page + 1); })
{
    // displayMIDI decides whether the output list line exists and how wide the page must be, so
    // lines are rebuilt when it changes.
    update_lines.subscribeTo (model.displayMIDI.action);
    update_sliderShown.subscribeTo ({ &model.channelButton.on.action, &model.ccButton.on.action,
                                      &model.minButton.on.action, &model.maxButton.on.action,
                                      &model.colourButton.on.action, &model.typeButton.on.action,
                                      &model.curveButton.on.action, &model.smoothButton.on.action });
    // Bound to the release so each press turns one page.
    action_pageUp.subscribeWithoutUpdateTo (model.pageUpButton.released);
    action_pageDown.subscribeWithoutUpdateTo (model.pageDownButton.released);
    // Layout requests made before this point, including any from the subscriptions above, return
    // early, since the groups may not all be ready.
    built = true;
}

// The first button in the array that is on decides; min and max both lead to rangeGroup, and none
// is returned when all are off.
size_t SetupView::sliderOwner() const
{
    const std::pair<const AbstractUI::ViewModel::Button*, size_t> owners[]{
        { &model.colourButton, hueGroup },  { &model.channelButton, channelGroup }, { &model.ccButton, ccGroup },
        { &model.minButton, rangeGroup },   { &model.maxButton, rangeGroup },       { &model.typeButton, typeGroup },
        { &model.curveButton, curveGroup }, { &model.smoothButton, smoothGroup },
    };

    for (const auto& [button, owner] : owners)
        if (button->on.value)
            return owner;

    return none;
}

std::vector<SetupView::Line> SetupView::linesFor (float width, bool pagedLines) const
{
    return linesWith (width, pagedLines, sliderOwner());
}

// Lines are packed in reading order; the slider group is then added to the line of owner when it
// fits, else given its own line just after it.
std::vector<SetupView::Line> SetupView::linesWith (float width, bool pagedLines, size_t owner) const
{
    std::vector<Line> lines;
    const auto add = [this] (Line& line, size_t index)
    {
        // groupGap goes only between groups, not before a line's first.
        line.minimumWidth += (line.groups.empty() ? 0.0f : groupGap) + groupView (groups[index]).minimumWidth();
        // A line is as tall as its tallest group, counted in lines.
        line.lines = std::max (line.lines, groups[index].lines);
        line.groups.push_back (index);
    };

    for (size_t i = 0; i < groups.size(); ++i)
    {
        const auto& g = groups[i];

        // The slider, paged-only groups on an unpaged page, and the output list while MIDI is
        // hidden take no part in packing.
        if (g.placing == Group::Placing::slider || (g.pagedOnly && !pagedLines)
            || (i == outputListLine && !model.displayMIDI.value))
            continue;

        // A follows group joins only a line that is open and still has room for the gap and its
        // minimum width.
        const bool joins = g.placing == Group::Placing::follows && !lines.empty() && !lines.back().closed
                           && lines.back().minimumWidth + groupGap + groupView (g).minimumWidth() <= width;

        if (!joins)
            lines.emplace_back();

        add (lines.back(), i);
        // An ownLine group closes its line, so nothing follows it there.
        lines.back().closed = g.placing == Group::Placing::ownLine;
    }

    if (owner == none)
        return lines;

    const auto line = std::find_if (lines.begin(), lines.end(),
                                    [owner] (const Line& l)
                                    { return std::find (l.groups.begin(), l.groups.end(), owner) != l.groups.end(); });

    if (line == lines.end())
        return lines;

    // For example, at width 600 a line needing 300 takes a slider group needing 214 beside it when
    // groupGap is no more than 86.
    if (line->minimumWidth + groupGap + groupView (groups[sliderGroup]).minimumWidth() <= width)
    {
        add (*line, sliderGroup);
    }
    else
    {
        Line own;
        add (own, sliderGroup);
        lines.insert (line + 1, own);
    }

    return lines;
}

bool SetupView::fitsWithoutPaging (const AbstractUI::Frame& inner) const
{
    // Judged with the slider where it takes the most lines, so that choosing a setting never
    // turns the page into pages.
    size_t most = 0;

    const std::initializer_list<size_t> owners{ none,       hueGroup,  channelGroup, ccGroup,
                                                rangeGroup, typeGroup, curveGroup,   smoothGroup };

    // Each owner is tried because the slider can push a different line onto a line of its own.
    for (const auto owner : owners)
        most = std::max (most, linesWith (inner.width, false, owner).size());

    // Unpaged lines are all one line tall, since the only taller group, the output list, is
    // paged-only.
    const auto linesHeight = static_cast<float> (most) * (lineHeight + lineGap);
    // Beside the list the lower row needs 568 pixels; without MIDI shown width never forces
    // paging.
    const bool wideEnough = ! model.displayMIDI.value || inner.width >= lowerRowWithListMinimum;
    return wideEnough && linesHeight + lowerRowMinimum <= inner.height;
}

void SetupView::_layoutViewResized()
{
    if (!built)
        return;

    const auto inner = innerRectangle();
    paged = !fitsWithoutPaging (inner);
    // placeLine marks each group it places, so groups left out of the current page or flow end up
    // hidden.
    placed.assign (groups.size(), false);

    if (paged)
        layOutPages (inner);
    else
        layOutAll (inner);

    // Each once, so that a control keeps its keyboard focus while the page is laid out again.
    for (size_t i = 0; i < groups.size(); ++i)
        groups[i].element.view->setVisible (placed[i]);

    lowerRow.view->setVisible (!paged);
    // The pager shows only when there is more than one page to turn to.
    pager.view->setVisible (paged && pages.size() > 1);
}

void SetupView::placeLine (const Line& line, float x, float y, float width, float height)
{
    // Spare width goes in equal parts to the stretching groups only; when none stretch the
    // division is never reached.
    const auto stretching = std::count_if (line.groups.begin(), line.groups.end(),
                                           [this] (size_t i) { return groupView (groups[i]).stretches(); });
    const auto spare = std::max (width - line.minimumWidth, 0.0f);

    for (const auto index : line.groups)
    {
        auto& view = *groups[index].element.view;
        const auto& g = groupView (groups[index]);
        // For example, a 700-pixel line with a minimum of 600 and two stretching groups gives each
        // 50 extra pixels.
        const auto groupWidth = g.minimumWidth() + (g.stretches() ? spare / static_cast<float> (stretching) : 0.0f);
        // No frame is wider than the line, even when the group's minimum is.
        view.setFrame ({ x, y, std::min (groupWidth, width), height });
        placed[index] = true;
        x += groupWidth + groupGap;
    }
}

void SetupView::layOutAll (const AbstractUI::Frame& inner)
{
    shownLines = linesFor (inner.width, false);
    auto y = inner.y;

    for (const auto& line : shownLines)
    {
        placeLine (line, inner.x, y, inner.width, lineHeight);
        y += lineHeight + lineGap;
    }

    // The lower row takes whatever height the lines leave, never less than zero.
    lowerRow.view->setFrame ({ inner.x, y, inner.width, std::max (inner.y + inner.height - y, 0.0f) });
    pages = { { 0, shownLines.size() } };
    page = 0;
    enableButton (model.pageUpButton, false);
    enableButton (model.pageDownButton, false);
}

void SetupView::layOutPages (const AbstractUI::Frame& inner)
{
    // capacity is how many lines with gaps fit the height: a height of three lines plus two gaps
    // gives 3, and any height gives at least 1.
    const auto capacity = std::max<size_t> (1, static_cast<size_t> ((inner.height + lineGap) / (lineHeight + lineGap)));
    const auto linesOf = [capacity] (const Line& line) { return std::min (line.lines, capacity); };
    auto width = inner.width;
    shownLines = linesFor (width, true);
    size_t total = 0;

    for (const auto& line : shownLines)
        total += linesOf (line);

    const bool turning = total > capacity;

    if (turning)
    {
        // With more than one page the pager's column and a gap are taken off the width, so the
        // lines are packed again narrower.
        width -= pagerWidth + lineGap;
        shownLines = linesFor (width, true);
    }

    // Pages of whole lines; a slider's own line starts no page while its setting's line could go with it.
    pages.clear();
    size_t start = 0, used = 0;

    for (size_t i = 0; i < shownLines.size(); ++i)
    {
        const auto height = linesOf (shownLines[i]);

        if (used + height > capacity && i > start)
        {
            // When the overflowing line starts with the slider and its setting's line is not the
            // page's first, the cut moves back one so both go to the next page.
            const bool keepTogether = shownLines[i].groups.front() == sliderGroup && i - 1 > start;
            const auto cut = keepTogether ? i - 1 : i;
            pages.push_back ({ start, cut });
            start = cut;
            // After such a cut the moved line already fills part of the new page, so used starts
            // at its height.
            used = keepTogether ? linesOf (shownLines[cut]) : 0;
        }

        used += height;
    }

    pages.push_back ({ start, shownLines.size() });

    // The page that holds the group the musician went to, else the nearest one.
    page = std::min (page, pages.size() - 1);

    for (size_t p = 0; p < pages.size(); ++p)
        for (auto l = pages[p].first; l < pages[p].second; ++l)
            if (std::find (shownLines[l].groups.begin(), shownLines[l].groups.end(), pageGroup)
                != shownLines[l].groups.end())
                page = p;

    // Lines grow to fill the page with capacity lines and their gaps, but never beyond
    // tallestPagedLine.
    const auto unit = std::min (tallestPagedLine, (inner.height - static_cast<float> (capacity - 1) * lineGap)
                                                      / static_cast<float> (capacity));
    auto y = inner.y;

    for (auto l = pages[page].first; l < pages[page].second; ++l)
    {
        // A line of several lines' height at the end of its page (the output list) takes the rest.
        const auto lines = static_cast<float> (linesOf (shownLines[l]));
        const bool last = l + 1 == pages[page].second && lines > 1.0f;
        // The last multi-line line of a page takes the height left below it; other lines take
        // whole units and the gaps between them.
        const auto height = last ? inner.y + inner.height - y : lines * unit + (lines - 1.0f) * lineGap;
        placeLine (shownLines[l], inner.x, y, width, height);
        y += height + lineGap;
    }

    auto& pagerView = static_cast<SetupPager&> (*pager.view);
    pagerView.arrangeFor (inner.height);
    // The pager spans the full height at the right edge, in the room taken off the width above.
    pagerView.setFrame ({ inner.x + inner.width - pagerWidth, inner.y, pagerWidth, inner.height });
    enableButton (model.pageUpButton, page > 0);
    enableButton (model.pageDownButton, page + 1 < pages.size());
    // Shown one-based, for example "2/3".
    model.pageLabel.text = std::to_string (page + 1) + "/" + std::to_string (pages.size());
    model.pageLabel.changed.perform();
}

void SetupView::showPage (size_t newPage)
{
    // Ignored when not paged, out of range or already shown.
    if (!paged || newPage >= pages.size() || newPage == page)
        return;

    page = newPage;
    // The first group of the new page becomes pageGroup, so later layouts keep showing this page.
    pageGroup = shownLines[pages[page].first].groups.front();
    _layoutViewResized();
}

} // namespace morvane::View
