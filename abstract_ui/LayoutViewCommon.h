#pragma once

#include "abstract_ui/FlatLayoutData.h"
#include "abstract_ui/ViewBase.h"

namespace AbstractUI
{

/** A view that places its subviews from a list of LayoutValues whenever its frame,
    its layout or its margins change.
*/
class LayoutViewCommon : public ViewBase
{
public:
    /** Stores the frame, calls onResized, then lays out the subviews. */
    void setFrame (const Frame& newFrame) override;

    void setLayout (const FlatLayoutData& newLayout);
    /** Appends a value without laying out again. */
    void pushLayoutValue (const LayoutValue& value);
    /** Replaces one value and lays out again; an index past the end changes nothing. */
    void setLayoutValue (size_t index, const LayoutValue& value);
    /** Replaces one value without laying out again, for a layout about to place its subviews;
        returns false for an index past the end.
    */
    bool storeLayoutValue (size_t index, const LayoutValue& value);
    void setMargins (const Margins& newMargins);
    /** Removes every value without laying out again. */
    void clearLayout();

    std::mutex layoutLock;
    FlatLayoutData layout;
    Margins margins;

protected:
    virtual void _layoutViewResized() = 0;

    /** The frame's size inside the margins, never negative. */
    Frame innerRectangle();
    /** Gives the subviews consecutive slots along one axis, sized by the layout values. */
    void placeInLine (bool horizontal);
};

} // namespace AbstractUI
