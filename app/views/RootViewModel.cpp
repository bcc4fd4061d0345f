/*
 * Builds the editor's view model, then gives its widgets their tooltips.
 */
#include "app/views/RootViewModel.h"

#include "app/views/Tooltips.h"

namespace morvane::ViewModel
{

ViewModel::ViewModel()
{
    View::applyTooltips (*this);
}

} // namespace morvane::ViewModel
