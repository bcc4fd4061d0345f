#pragma once

#include "Gallery.h"

namespace morvane::gallery
{

/** The editor as a musician sees it: the arrangements at their sizes, the transport row of
    each hold mode, the setup page, two editors' pads showing the project's recorded shapes,
    the veiled pad and the transform frame.
*/
void shootEditor (Gallery& gallery, const juce::File& project);

} // namespace morvane::gallery
