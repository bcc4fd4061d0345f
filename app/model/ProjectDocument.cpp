#include "app/model/ProjectDocument.h"

#include "app/model/DataModelJSON.h"

#include <mutex>

namespace morvane::ProjectDocument
{

nlohmann::json toJSON (const DataModel& model)
{
    return model;
}

namespace
{
    constexpr std::size_t bytesPerLine = 64;  // a curve point with its indentation takes less

    std::size_t points (const AbstractUI::FloatVectorValue& curve)
    {
        const std::lock_guard<std::mutex> guard (curve.lock);
        return curve.values.size();
    }

    template <typename Item>
    std::vector<std::shared_ptr<Item>> copyList (const std::vector<std::shared_ptr<Item>>& list, std::mutex& lock)
    {
        const std::lock_guard<std::mutex> guard (lock);
        return list;
    }

    /** About the size of the model's text, a line for every curve point and a few hundred for
        every record, without building anything.
    */
    std::size_t estimateTextSize (const DataModel& model)
    {
        constexpr std::size_t linesPerScene = 200, linesPerLayer = 100, linesElsewhere = 1000;
        const auto& transform = model.main.session.transform;
        std::size_t lines = linesElsewhere;

        for (const auto* curve : { &transform.automation_MoveX, &transform.automation_MoveY, &transform.automation_Rotate,
                                   &transform.automation_Scale, &transform.automation_FlipX, &transform.automation_FlipY })
            lines += points (*curve);

        for (const auto& layer : copyList (model.main.session.group.layers, model.main.session.group.lock))
        {
            if (layer == nullptr)
                continue;

            lines += linesPerLayer;

            for (const auto& scene : copyList (layer->scenes, layer->scenesLock))
            {
                if (scene == nullptr)
                    continue;

                const auto& data = scene->automationData;
                lines += linesPerScene;

                for (const auto* curve : { &data.automation_X, &data.automation_Y, &data.automation_start,
                                           &data.automation_end, &data.automation_speed })
                    lines += points (*curve);
            }
        }

        return lines * bytesPerLine;
    }

    std::size_t estimateTextSize (const nlohmann::json& j)
    {
        if (! j.is_structured())
            return bytesPerLine;

        std::size_t size = bytesPerLine;

        for (const auto& child : j)
            size += estimateTextSize (child);

        return size;
    }

    void dumpInto (std::string& text, const nlohmann::json& document)
    {
        // Invalid UTF-8 in a name is replaced rather than failing the whole save.
        nlohmann::detail::serializer<nlohmann::json> serializer (nlohmann::detail::output_adapter<char> (text), ' ',
                                                                 nlohmann::json::error_handler_t::replace);
        serializer.dump (document, true, false, 4);
    }
} // namespace

std::string toText (const DataModel& model)
{
    // The text's room is taken before the temporary document is built, so that every save
    // makes its large allocations in the same order and finds the room the last one freed:
    // memory fresh from the system costs more to touch than the formatting itself.
    std::string text;
    text.reserve (estimateTextSize (model));
    dumpInto (text, toJSON (model));
    return text;
}

std::string dump (const nlohmann::json& document)
{
    // Reserving the text up front saves a chain of large reallocations.
    std::string text;
    text.reserve (estimateTextSize (document));
    dumpInto (text, document);
    return text;
}

void read (const nlohmann::json& document, DataModel& model)
{
    check (document);
    apply (document, model);
}

void check (const nlohmann::json& document)
{
    DataModel scratch;
    from_json (document, scratch);
}

void apply (const nlohmann::json& document, DataModel& model)
{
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

void update (const nlohmann::json& document, DataModel& model)
{
    auto& group = model.main.session.group;

    if (readChangesInto (document, model))
        group.action.perform();
    else
        group.contentsRewritten.perform();

    group.visualisationDirty = true;
}

void readText (const std::string& text, DataModel& model)
{
    read (nlohmann::json::parse (text), model);
}

} // namespace morvane::ProjectDocument
