#include "app/controllers/ProjectAutosave.h"

#include "app/model/ProjectDocument.h"

namespace morvane
{

ProjectAutosave::ProjectAutosave (const DataModel& modelToWatch, AExtras::DataModelLoader& loaderToUse, int intervalMs)
    : model (modelToWatch), loader (loaderToUse), stored (loader.getData())
{
    startTimer (intervalMs);
}

ProjectAutosave::~ProjectAutosave()
{
    stopTimer();
}

void ProjectAutosave::storeIfChanged()
{
    auto text = ProjectDocument::toText (model);

    // A write that failed is tried again at the next interval.
    if (text != stored && loader.writeNow (text))
        stored = std::move (text);
}

} // namespace morvane
