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

namespace
{
    /** About the size of the indented text: a long curve costs up to a line of 64 bytes per point. */
    std::size_t estimateTextSize (const nlohmann::json& j)
    {
        if (! j.is_structured())
            return 64;

        std::size_t size = 64;

        for (const auto& child : j)
            size += estimateTextSize (child);

        return size;
    }
} // namespace

std::string dump (const nlohmann::json& document)
{
    // Reserving the text up front saves a chain of large reallocations, which cost more
    // than the formatting itself for a project with long curves.
    std::string text;
    text.reserve (estimateTextSize (document));

    // Invalid UTF-8 in a name is replaced rather than failing the whole save.
    nlohmann::detail::serializer<nlohmann::json> serializer (nlohmann::detail::output_adapter<char> (text), ' ',
                                                             nlohmann::json::error_handler_t::replace);
    serializer.dump (document, true, false, 4);
    return text;
}

void read (const nlohmann::json& document, DataModel& model)
{
    {
        DataModel scratch;
        from_json (document, scratch);
    }

    // Observers that must see the whole document (the engine rebuilds its players once)
    // wait for loading to drop, which it does whatever happens to the read.
    model.loading.set (true);

    try
    {
        from_json (document, model);
    }
    catch (...)
    {
        model.loading.set (false);
        throw;
    }

    model.loading.set (false);
}

void readText (const std::string& text, DataModel& model)
{
    read (nlohmann::json::parse (text), model);
}

} // namespace morvane::ProjectDocument
