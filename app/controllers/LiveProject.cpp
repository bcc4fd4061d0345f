#include "app/controllers/LiveProject.h"

#include "app/model/ProjectDocument.h"

namespace morvane
{

LiveProject::LiveProject (DataModel& m) : model (m) {}

std::string LiveProject::read()
{
    const std::lock_guard<std::mutex> guard (lock);
    return rewriting ? *rewriting : ProjectDocument::toText (model);
}

void LiveProject::rewrite (const std::string& text)
{
    const auto document = nlohmann::json::parse (text);
    ProjectDocument::check (document);

    {
        const std::lock_guard<std::mutex> guard (lock);
        rewriting = text;
    }

    // The readers get the model again however the writing ends.
    struct Finished
    {
        LiveProject& project;

        ~Finished()
        {
            const std::lock_guard<std::mutex> guard (project.lock);
            project.rewriting.reset();
        }
    } finished { *this };

    ProjectDocument::apply (document, model);
}

} // namespace morvane
