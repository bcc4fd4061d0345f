#include "app/model/ProjectDocument.h"

#include "app/model/DataModelJSON.h"

namespace morvane::ProjectDocument
{

nlohmann::json toJSON (const DataModel& model)
{
    return model;
}

std::string toText (const DataModel& model)
{
    return dump (toJSON (model));
}

std::string dump (const nlohmann::json& document)
{
    // Invalid UTF-8 in a name is replaced rather than failing the whole save.
    return document.dump (4, ' ', false, nlohmann::json::error_handler_t::replace);
}

void read (const nlohmann::json& document, DataModel& model)
{
    {
        DataModel scratch;
        from_json (document, scratch);
    }

    from_json (document, model);
}

void readText (const std::string& text, DataModel& model)
{
    read (nlohmann::json::parse (text), model);
}

} // namespace morvane::ProjectDocument
