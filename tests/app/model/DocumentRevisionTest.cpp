/*
 * Checks DocumentRevision, a counter over a DataModel that must advance whenever a stored value
 * changes. Every leaf of the non-default document is changed in turn and read in place. The
 * layers' last sent output values must never move it. Layers and scenes that are added or rebuilt
 * by a read must be watched as well. Revised loads a document into a fresh model, and each test
 * takes current() after that load as its starting point.
 */
#include "DocumentFixtures.h"

#include "app/model/DataModelJSON.h"
#include "app/model/DocumentRevision.h"
#include "app/model/OutputType.h"
#include "app/model/ProjectDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace morvane
{
namespace
{

using nlohmann::json;

/** A model that holds a document, with its revision. */
struct Revised
{
    // Members are built before this body runs, so the revision already exists while the document
    // is read.
    explicit Revised (const json& document) { ProjectDocument::read (document, model); }

    DataModel model;
    DocumentRevision revision { model };
};

bool isOutput (const std::string& key)
{
    // The three last sent output values of a layer, which are kept out of the leaves.
    return key == "outputX" || key == "outputY" || key == "outputHit";
}

/** The pointers of the document's stored values: numbers, flags, names and whole curves; not
    the layers' last sent values, which playing changes.
*/
void collectLeaves (const json& j, const json::json_pointer& at, std::vector<json::json_pointer>& leaves)
{
    // Objects are walked key by key, skipping the output keys.
    if (j.is_object())
    {
        for (const auto& [key, value] : j.items())
            if (! isOutput (key))
                collectLeaves (value, at / key, leaves);

        return;
    }

    // Only arrays of objects, such as the layer and scene lists, are walked by index. A number
    // array like a curve is one whole leaf, and so is an empty array.
    if (j.is_array() && ! j.empty() && j.front().is_object())
    {
        for (std::size_t i = 0; i < j.size(); ++i)
            collectLeaves (j[i], at / i, leaves);

        return;
    }

    leaves.push_back (at);
}

/** Other values for a leaf, some of which the reader keeps (it clamps or snaps some numbers). */
std::vector<json> candidatesFor (const json& value)
{
    if (value.is_boolean())
        return { ! value.get<bool>() };

    if (value.is_string())
    {
        // Besides a renamed copy, every output type name is offered, so an output's type field has
        // known names to move to.
        std::vector<json> names { value.get<std::string>() + " renamed" };

        for (const auto* name : outputTypeNames())
            names.emplace_back (name);

        return names;
    }

    if (value.is_array())
    {
        // One more point changes a curve whatever values it already holds.
        auto longer = value;
        longer.push_back (0.375f);
        return { longer };
    }

    if (value.is_number_unsigned())
    {
        const auto n = value.get<std::uint64_t>();
        // For zero the second value is 2 instead of wrapping below zero. The small fixed values
        // give clamped fields something inside their range.
        return { n + 1, n > 0 ? n - 1 : 2, 0u, 1u, 2u, 3u };
    }

    const auto f = value.get<double>();
    // Grid values such as 0.25, 0.5, 1, 2 and 4 give fields that snap to grid steps a value that
    // stays.
    return { f + 0.25, f - 0.25, f * 2, f / 2, 0.0, 0.5, 1.0, 2.0, 4.0, 0.25 };
}

/** Keys the reader takes from another key: a motion's "channel" is written from its "play". */
bool readFromAnotherKey (const json::json_pointer& pointer)
{
    // A channel under settings or timingSettings is skipped, since the reader writes it from play
    // and a change there never reaches the model.
    return pointer.back() == "channel" && (pointer.parent_pointer().back() == "settings"
                                           || pointer.parent_pointer().back() == "timingSettings");
}

TEST (DocumentRevision, EveryStoredKeyAdvancesItWhenReadInPlace)
{
    const auto document = test::nonDefaultDocument();
    std::vector<json::json_pointer> leaves;
    collectLeaves (document, json::json_pointer(), leaves);
    // More than 200 leaves are expected; fewer would mean the walk left parts of the document out.
    ASSERT_GT (leaves.size(), 200u);

    for (const auto& pointer : leaves)
    {
        if (readFromAnotherKey (pointer))
            continue;

        bool changedTheModel = false;

        for (const auto& candidate : candidatesFor (document[pointer]))
        {
            // Each candidate starts from a fresh model loaded with the unchanged document, so one
            // candidate cannot carry over into the next.
            auto changed = document;
            changed[pointer] = candidate;
            Revised revised (document);
            const auto before = revised.revision.current();

            try
            {
                // readChangesInto reads in place. A throw marks a refused value, and the next
                // candidate is tried.
                readChangesInto (changed, revised.model);
            }
            catch (const std::exception&)
            {
                continue;  // a value the reader refuses
            }

            // If the model still writes the original document, the value was clamped or snapped
            // back, and no advance is owed.
            if (ProjectDocument::toJSON (revised.model) == document)
                continue;  // a value the reader clamps or snaps back

            changedTheModel = true;
            // The first candidate that changes the model must have advanced the revision, and the
            // rest are not tried.
            EXPECT_NE (revised.revision.current(), before) << pointer.to_string() << " changed without advancing";
            break;
        }

        EXPECT_TRUE (changedTheModel) << pointer.to_string() << ": no value tried changes the model";
    }
}

TEST (DocumentRevision, TheLayersLastSentValuesNeverAdvanceIt)
{
    Revised revised (test::nonDefaultDocument());
    const auto before = revised.revision.current();

    // Changing all three outputs of both layers through set leaves the revision where it was.
    for (const auto& layer : revised.model.main.session.group.layers)
        for (auto* output : { &layer->outputX, &layer->outputY, &layer->outputHit })
            output->set (output->value + 0.5f);

    EXPECT_EQ (revised.revision.current(), before);
}

TEST (DocumentRevision, NewRecordsAreWatchedAfterTheListChanged)
{
    struct Case
    {
        const char* name;
        std::function<void (DataModel&, json)> rewrite;
    };

    const Case cases[] {
        { "a scene added in place", [] (DataModel& model, json d) {
              for (auto& layer : d["main"]["session"]["group"]["layers"])
                  layer["scenes"].push_back (layer["scenes"][0]);

              ProjectDocument::update (d, model);
          } },
        { "a layer removed in place", [] (DataModel& model, json d) {
              d["main"]["session"]["group"]["layers"].erase (0);
              // After layer 0 is removed only one layer is left, so index 0 is the only valid
              // layer.
              d["main"]["performer"]["currentLayer"] = 0;
              ProjectDocument::update (d, model);
          } },
        { "a whole read", [] (DataModel& model, json d) { ProjectDocument::read (d, model); } },
    };

    for (const auto& c : cases)
    {
        const auto document = test::nonDefaultDocument();
        Revised revised (document);
        const auto before = revised.revision.current();
        c.rewrite (revised.model, document);
        const auto afterList = revised.revision.current();
        // Changing the lists themselves must advance the revision.
        EXPECT_NE (afterList, before) << c.name;

        // The last scene of the last layer is new or rebuilt after every rewrite. Switching its
        // hold mode between 2 and 3 shows whether the revision watches it.
        const auto& layer = revised.model.main.session.group.layers.back();
        auto& scene = *layer->scenes.back();
        scene.holdMode.set (scene.holdMode.value == 2 ? 3 : 2);
        EXPECT_NE (revised.revision.current(), afterList) << c.name << ": a value of a new record";
    }
}

TEST (DocumentRevision, AdvanceMovesIt)
{
    DataModel model;
    DocumentRevision revision (model);
    const auto before = revision.current();
    // advance raises both latest and current by exactly one.
    revision.advance();
    EXPECT_EQ (revision.latest(), before + 1);
    EXPECT_EQ (revision.current(), before + 1);
}

} // namespace
} // namespace morvane
