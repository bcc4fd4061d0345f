/*
 * Passes whole project documents to ProjectDocument: rewrite parses text and reads it in, update
 * checks a document before applying it.
 */
#include "app/controllers/LiveProject.h"

#include "app/model/ProjectDocument.h"

namespace morvane
{

LiveProject::LiveProject (DataModel& m) : model (m) {}

void LiveProject::rewrite (const std::string& text)
{
    ProjectDocument::read (nlohmann::json::parse (text), model);
}

void LiveProject::update (const nlohmann::json& document)
{
    ProjectDocument::check (document);
    ProjectDocument::update (document, model);
}

} // namespace morvane
