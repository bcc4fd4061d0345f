#pragma once

#include "abstract_ui/LayoutViewCommon.h"

#include <limits>
#include <memory>

namespace AbstractUI
{

/** A child view owned by a view class, sitting in one of its layouts at index.

    Built with Build: LayoutElement child { LayoutElement::Build (layout).withView (new SomeView (model)) };
    then child.setLayoutValue (LayoutValue::Ratio (1)) gives it its real size.
*/
struct LayoutElement
{
    static constexpr size_t notFound = std::numeric_limits<size_t>::max();

    struct Build
    {
        explicit Build (LayoutViewCommon& targetLayout) : layout (&targetLayout) {}

        /** Takes ownership of v, adds it to the layout with a provisional size of zero
            pixels and finds its index.
        */
        Build&& withView (ViewBase* v) &&;

        std::unique_ptr<ViewBase> view;
        size_t index = notFound;
        LayoutViewCommon* layout;
    };

    LayoutElement (Build&& build);

    /** Resizes the child's slot; does nothing while the child was not found in the layout. */
    void setLayoutValue (const LayoutValue& value);
    /** Resizes the child's slot without laying out again, for a layout about to place its children. */
    void storeLayoutValue (const LayoutValue& value);

    std::unique_ptr<ViewBase> view;
    size_t index;
    LayoutViewCommon* layout;
};

} // namespace AbstractUI
