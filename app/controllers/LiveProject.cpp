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
    writeWhileReadersGet (text, [&] { ProjectDocument::apply (document, model); });
}

void LiveProject::update (const nlohmann::json& document)
{
    ProjectDocument::check (document);
    writeWhileReadersGet (ProjectDocument::dump (document), [&] { ProjectDocument::update (document, model); });
}

void LiveProject::writeWhileReadersGet (std::string text, const std::function<void()>& write)
{
    {
        const std::lock_guard<std::mutex> guard (lock);
        rewriting = std::move (text);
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

    write();
}

} // namespace morvane
