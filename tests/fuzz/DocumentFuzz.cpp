// Reads arbitrary bytes as a project document. A document is either rejected with an
// exception that leaves the model as it was, or read into a model that keeps its
// invariants and writes back a document that reads to the same model.

#include "app/model/ProjectDocument.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{

void check (bool condition)
{
    if (! condition)
        std::abort();
}

void checkInvariants (morvane::DataModel& model)
{
    auto& group = model.main.session.group;
    const std::lock_guard<std::mutex> guard (group.lock);
    check (! group.layers.empty());

    const auto scenes = group.layers.front()->scenes.size();
    check (scenes > 0);

    for (const auto& layer : group.layers)
        check (layer->scenes.size() == scenes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static const auto untouched = morvane::ProjectDocument::toText (morvane::DataModel {});

    morvane::DataModel model;

    try
    {
        morvane::ProjectDocument::readText (std::string (reinterpret_cast<const char*> (data), size), model);
    }
    catch (const std::exception&)
    {
        check (morvane::ProjectDocument::toText (model) == untouched);
        return 0;
    }

    checkInvariants (model);

    const auto written = morvane::ProjectDocument::toText (model);
    morvane::DataModel copy;
    morvane::ProjectDocument::readText (written, copy);
    check (morvane::ProjectDocument::toText (copy) == written);
    return 0;
}
