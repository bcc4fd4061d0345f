/*
 * Links a child view to its slot in a layout view. Build owns the view until the element takes it,
 * and the element's setters reach the layout's values only through the index found when it was
 * built.
 */
#include "abstract_ui/LayoutElement.h"

#include <algorithm>

namespace AbstractUI
{

LayoutElement::Build&& LayoutElement::Build::withView (ViewBase* v) &&
{
    view.reset (v);
    layout->addSubViewBase (*v);
    // The zero-pixel placeholder makes sure a value exists for the new child. The child stays
    // invisible until a real value is set.
    layout->pushLayoutValue (LayoutValue::Pixels (0.0f));

    const auto subviews = layout->getSubViewBases();
    const auto found = std::find (subviews.begin(), subviews.end(), v);

    // If the view is not found, index stays notFound, and both setters below do nothing.
    if (found != subviews.end())
        index = static_cast<size_t> (found - subviews.begin());

    return std::move (*this);
}

LayoutElement::LayoutElement (Build&& build)
    : view (std::move (build.view))
    , index (build.index)
    , layout (build.layout)
{
}

void LayoutElement::setLayoutValue (const LayoutValue& value)
{
    if (index != notFound)
        layout->setLayoutValue (index, value);
}

void LayoutElement::storeLayoutValue (const LayoutValue& value)
{
    if (index != notFound)
        layout->storeLayoutValue (index, value);
}

} // namespace AbstractUI
