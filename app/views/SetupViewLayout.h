#pragma once

#include "abstract_ui/Action.h"
#include "abstract_ui/AddSpacer.h"
#include "abstract_ui/LayoutElement.h"
#include "abstract_ui/LineLayoutViews.h"
#include "app/views/SetupViewModel.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace morvane::View
{

/** Widgets that stay side by side on one line of the setup page, such as a button and its "!".
    A part without a view is a gap.
*/
class WidgetGroup : public AbstractUI::HorizontalLayoutView
{
public:
    struct Part
    {
        AbstractUI::ViewBase* view; // owned by the group; nullptr for a gap
        AbstractUI::LayoutValue size;
        float minimum = 0.0f; // the least a ratio part is given
    };

    explicit WidgetGroup (std::initializer_list<Part> parts);

    /** The sum of its pixel parts and of its ratio parts' minimums. */
    float minimumWidth() const { return minimum; }
    /** Whether it takes a share of its line's spare width. */
    bool stretches() const { return stretching; }

    std::vector<AbstractUI::LayoutElement> parts;

private:
    std::vector<std::unique_ptr<AbstractUI::AddSpacer>> gaps;
    float minimum = 0.0f;
    bool stretching = false;
};

/** The links, the about text, the project files and the button that closes the page. */
class ButtonsColumn : public AbstractUI::VerticalLayoutView
{
public:
    explicit ButtonsColumn (ViewModel::SetupView& setupViewModel);

    ViewModel::SetupView& model;
    AbstractUI::LayoutElement manualButtons;
    AbstractUI::AddSpacer topGap{ this, AbstractUI::LayoutValue::Pixels (4.0f) };
    AbstractUI::LayoutElement aboutLabel;
    AbstractUI::AddSpacer bottomGap{ this, AbstractUI::LayoutValue::Pixels (4.0f) };
    AbstractUI::LayoutElement fileButtons;
    AbstractUI::AddSpacer fileGap{ this, AbstractUI::LayoutValue::Pixels (4.0f) };
    AbstractUI::LayoutElement closeButton;
};

/** Under the setup lines in a window with room: the MIDI output list (standalone operation
    only), a divider and the buttons column.
*/
class Row8MIDIAndButtons : public AbstractUI::HorizontalLayoutView
{
public:
    explicit Row8MIDIAndButtons (ViewModel::SetupView& setupViewModel);

    ViewModel::SetupView& model;
    AbstractUI::LayoutElement outputPortList;
    AbstractUI::LayoutElement divider;
    AbstractUI::LayoutElement buttons;
    AbstractUI::ActionFunction update_displayMIDI;
};

/** "▲", the page's number and "▼": turns the setup page's pages while not all lines fit. */
class SetupPager : public AbstractUI::VerticalLayoutView
{
public:
    explicit SetupPager (ViewModel::SetupView& setupViewModel);

    /** Two half-height arrows for a page of one line; the number too from three lines on. */
    void arrangeFor (float height);

    ViewModel::SetupView& model;
    AbstractUI::LayoutElement upButton;
    AbstractUI::LayoutElement pageLabel;
    AbstractUI::LayoutElement downButton;
};

/** The setup page. Its widgets come in groups (a button with its "!", the layer list, ...)
    that fill lines of 36 pixels in reading order: the layer list, hue and "enable" on the
    first line, the output's settings on the next, its type, curve and smoothing on the third,
    each wrapping onto further lines in a narrower window. The value slider sits at the end of
    the line of the setting it edits, or on its own line under it.

    Where the lines leave room, the output list, the links, the about text, the file buttons
    and "close" fill the rest. Otherwise the file buttons, "close", the links and the output
    list become lines as well and the page shows as many lines as the window holds, one page
    at a time, turned with "▲" and "▼" at its right: every control stays reachable at every
    size. A page keeps a setting's line and its slider's
    together, and shows the slider's line when a setting is chosen. Message thread.
*/
class SetupView : public AbstractUI::LayoutViewCommon
{
    // Its children are placed one by one while it is built; the lines are laid out once all are there.
    bool built = false;

public:
    static constexpr float lineHeight = 36.0f, lineGap = 4.0f, groupGap = 8.0f;

    explicit SetupView (ViewModel::SetupView& setupViewModel);

    /** A group of the page and where it may go. */
    struct Group
    {
        enum class Placing
        {
            follows, // on the line before it when it fits there
            startsLine,
            ownLine, // alone on its line, as wide as the page
            slider   // at the end of its setting's line, or on a line of its own under it
        };

        AbstractUI::LayoutElement element;
        Placing placing;
        bool pagedOnly = false; // shown as a line only while the page turns
        size_t lines = 1;       // how many lines high, at most the page's
    };

    /** The lines' groups (indices into groups) in the order they show. */
    struct Line
    {
        std::vector<size_t> groups;
        float minimumWidth = 0.0f;
        size_t lines = 1;
        bool closed = false;
    };

    /** The lines the groups take at a width; paged, the lower block's widgets are lines too. */
    std::vector<Line> linesFor (float width, bool paged) const;
    /** The index of the group of the button whose value the slider shows, or none. */
    size_t sliderOwner() const;

    size_t pageCount() const { return pages.size(); }
    size_t currentPage() const { return page; }
    bool isPaged() const { return paged; }

    ViewModel::SetupView& model;
    std::vector<Group> groups;
    AbstractUI::LayoutElement lowerRow;
    AbstractUI::LayoutElement pager;
    AbstractUI::ActionFunction update_lines;
    AbstractUI::ActionFunction update_sliderShown;
    AbstractUI::ActionFunction action_pageUp;
    AbstractUI::ActionFunction action_pageDown;

    static constexpr size_t none = static_cast<size_t> (-1);

protected:
    void _layoutViewResized() override;

private:
    std::vector<Line> linesWith (float width, bool paged, size_t owner) const;
    bool fitsWithoutPaging (const AbstractUI::Frame& inner) const;
    void layOutAll (const AbstractUI::Frame& inner);
    void layOutPages (const AbstractUI::Frame& inner);
    void placeLine (const Line& line, float x, float y, float width, float height);
    void showPage (size_t newPage);

    // The lines of this size, each page as the range of lines it shows, the page shown and
    // one of its groups, by which the page is found again after a resize.
    std::vector<Line> shownLines;
    std::vector<bool> placed; // the groups this layout shows
    std::vector<std::pair<size_t, size_t>> pages;
    size_t page = 0;
    size_t pageGroup = 0;
    bool paged = false;
    size_t shownOwner = none;
};

} // namespace morvane::View
