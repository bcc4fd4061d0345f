#include "DocumentFixtures.h"

#include "app/model/ProjectDocument.h"

#include <initializer_list>
#include <tuple>

namespace morvane::test
{

using nlohmann::json;

json newProjectDocument()
{
    return ProjectDocument::toJSON (DataModel {});
}

namespace
{
    /** Gives every leaf a new value of its own kind. */
    void changeLeaves (json& j, int& counter)
    {
        if (j.is_object() || (j.is_array() && ! j.empty()))
        {
            for (auto& child : j)
                changeLeaves (child, counter);

            return;
        }

        ++counter;

        if (j.is_boolean())
            j = ! j.get<bool>();
        else if (j.is_number_unsigned())
            j = static_cast<std::uint64_t> (30 + counter % 90); // fits 8 bits, never a default
        else if (j.is_number_float())
            j = static_cast<double> (0.5f + static_cast<float> (counter) / 1024.0f);
        else if (j.is_string())
            j = "name " + std::to_string (counter) + " ✓";
        else if (j.is_array())
            j = { static_cast<double> (static_cast<float> (counter) / 4096.0f), 0.25, 0.75 };
    }
} // namespace

json nonDefaultDocument()
{
    auto document = newProjectDocument();
    auto& layers = document["main"]["session"]["group"]["layers"];
    auto& scenes = layers[0]["scenes"];
    scenes = { scenes[0], scenes[0], scenes[0] };
    layers = { layers[0], layers[0] };

    int counter = 0;
    changeLeaves (document, counter);

    // A settings object's "channel" always mirrors "play", which is now true; grid steps
    // off the grid would read as 1/4.
    for (auto& layer : layers)
    {
        for (auto& scene : layer["scenes"])
        {
            for (const auto* key : { "settings", "timingSettings" })
                scene["automationData"][key]["channel"] = 1u;

            scene["quantize"] = 0.5;
            scene["loopQuantize"] = 8.0;
        }
    }

    // An output's type is one of its names and its curve within -1..1.
    for (auto& layer : layers)
        for (const auto& [key, type, curve] : std::initializer_list<std::tuple<const char*, const char*, double>> {
                 { "x", "nrpn", -0.25 }, { "y", "pitch bend", 0.75 }, { "hit", "note", -0.875 } })
        {
            layer[key]["type"] = type;
            layer[key]["curve"] = curve;
        }

    document["main"]["performer"] = { { "currentLayer", 1u }, { "currentScene", 2u } };
    return document;
}

} // namespace morvane::test
