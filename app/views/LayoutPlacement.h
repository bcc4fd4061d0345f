#pragma once

#include "abstract_ui/ButtonView.h"
#include "abstract_ui/LayoutElement.h"

namespace morvane::View
{

/** Adds view (taking ownership) to layout and gives its slot the size value. */
inline AbstractUI::LayoutElement place (AbstractUI::LayoutViewCommon& layout,
                                        AbstractUI::ViewBase* view,
                                        const AbstractUI::LayoutValue& value)
{
    AbstractUI::LayoutElement element { AbstractUI::LayoutElement::Build (layout).withView (view) };
    element.setLayoutValue (value);
    return element;
}

/** Adds a button view for the model to layout. */
inline AbstractUI::LayoutElement placeButton (AbstractUI::LayoutViewCommon& layout,
                                              AbstractUI::ViewModel::Button& button,
                                              const AbstractUI::LayoutValue& value)
{
    return place (layout, new AbstractUI::View::Button (button), value);
}

/** The view a LayoutElement owns, as the type it was made with. */
template <typename ViewType>
ViewType& viewOf (const AbstractUI::LayoutElement& element)
{
    return static_cast<ViewType&> (*element.view);
}

} // namespace morvane::View
