/*
 * Writes the data model to nlohmann JSON and reads it back in three modes chosen by thread-local
 * state. A whole read sets every field and replaces each list with new records. An in-place read
 * (readChangesInto) stores and performs only the fields whose value differs, and aligns lists so
 * that items that stay keep their records. A visit (forEachDocumentAction) reads the model's own
 * document but hands each field's and list's action to a visitor instead of storing anything.
 * Nested reads prefix any error with their key path, and lists and curves are swapped under their
 * mutex with the old contents freed after the lock.
 */
#include "app/model/DataModelJSON.h"

#include "abstract_ui/ValuesJSON.h"
#include "app/model/DocumentError.h"
#include "app/model/ListAlignment.h"
#include "app/model/OutputType.h"
#include "app/model/SnapGrid.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <utility>

using nlohmann::json;

namespace
{

//==============================================================================
// Writing

json toJSON (const AbstractUI::AtomicBoolValue& v) { return v.value.load(); }
json toJSON (const AbstractUI::AtomicFloatValue& v) { return AbstractUI::floatToJSON (v.value.load()); }
json toJSON (const AbstractUI::AtomicSizeTValue& v) { return v.value.load(); }
json toJSON (const AbstractUI::StringValue& v) { return v.value; }
json toJSON (const AbstractUI::FloatVectorValue& v) { return v; }

// Loads the atomic and widens it, so the document holds a plain unsigned number.
json byte (const std::atomic<std::uint8_t>& v) { return static_cast<std::uint64_t> (v.load()); }
json byte (std::uint8_t v) { return static_cast<std::uint64_t> (v); }

// Copies the vector of shared pointers under the lock, so that writing or aligning can walk a
// snapshot without holding it; the records themselves are shared, not duplicated.
template <typename Item, typename Lock>
std::vector<std::shared_ptr<Item>> copyList (const std::vector<std::shared_ptr<Item>>& list, Lock& lock)
{
    const std::lock_guard<Lock> guard (lock);
    return list;
}

//==============================================================================
// Reading

/** A read into a live model in place (readChangesInto) on this thread: fields keep their value
    and stay quiet unless the document changes them, and list items that stay keep their records.
*/
struct InPlace
{
    // True during readChangesInto and forEachDocumentAction: fields that already hold the
    // document's value are skipped, and lists are aligned rather than rebuilt.
    bool active = false;
    // Set by readListInPlace whenever it swaps a list; readChangesInto returns it.
    bool listsChanged = false;
    /** Set while visiting the model's own document (forEachDocumentAction): every field hands
        its action over instead of being written, and every list item is walked.
    */
    const morvane::DocumentActionVisitor* visit = nullptr;
};

InPlace& inPlace()
{
    // Thread-local, so a read on one thread never changes how another thread's read behaves, and
    // each thread starts with a whole read.
    thread_local InPlace state;
    return state;
}

/** Reads new records as a whole, also in the middle of an in-place read. */
struct WholeRecords
{
    // Saves and clears the in-place flag and restores it when destroyed, even when the read
    // throws. A freshly inserted record is therefore read whole: every field is stored and its
    // nested lists are built new rather than aligned against empty ones.
    WholeRecords() : was (inPlace().active) { inPlace().active = false; }
    ~WholeRecords() { inPlace().active = was; }

    WholeRecords (const WholeRecords&) = delete;
    WholeRecords& operator= (const WholeRecords&) = delete;

    const bool was;
};

bool visiting()
{
    return inPlace().visit != nullptr;
}

/** Hands a field's action to the visitor, or a list's when isList. */
void visitAction (AbstractUI::Action& action, bool isList = false)
{
    (*inPlace().visit) (action, isList);
}

/** Stores and performs, or leaves an unchanged field alone in an in-place read. */
template <typename Value, typename Payload>
void store (Value& v, const Payload& newValue, bool same)
{
    // While visiting, nothing is written and only the action is handed over. In an in-place read
    // an equal value is skipped so that its action does not fire. In any other case set is called.
    if (visiting())
        visitAction (v.action);
    else if (! (inPlace().active && same))
        v.set (newValue);
}

/** Runs a nested read and puts key in front of the path of any error it raises. */
template <typename Read>
void inKey (const std::string& key, Read&& read)
{
    // Each enclosing inKey prepends its own key as the error passes up. A bad channel in the first
    // layer's x therefore ends up with the keys main, session, group, layers, 0, x, channel, in
    // that order.
    try
    {
        read();
    }
    catch (morvane::DocumentError& e)
    {
        e.prependKey (key);
        throw;
    }
    catch (const std::exception& e)
    {
        // Library type errors and conversion failures become DocumentErrors that keep their
        // message.
        morvane::DocumentError error (e.what());
        error.prependKey (key);
        throw error;
    }
}

[[noreturn]] void fail (const std::string& problem)
{
    throw morvane::DocumentError (problem);
}

// at throws on a missing key or a value that is not an object; either failure is turned into a
// DocumentError carrying the library's message.
const json& member (const json& object, const char* key)
{
    try
    {
        return object.at (key);
    }
    catch (const json::exception& e)
    {
        fail (e.what());
    }
}

// A value that is not an object reads as having no keys, so optional keys under it count as absent
// instead of throwing.
bool has (const json& object, const char* key)
{
    return object.is_object() && object.contains (key);
}

void requireObject (const json& j)
{
    // Raised as the library's own type error 302, which inKey then turns into a DocumentError
    // carrying the path.
    if (! j.is_object())
        throw json::type_error::create (302, std::string ("type must be object, but is ") + j.type_name(), &j);
}

void requireNonEmptyArray (const json& j, const char* what)
{
    if (! j.is_array())
        throw json::type_error::create (302, std::string ("type must be array, but is ") + j.type_name(), &j);

    // An empty list is rejected before any record is made; checkSceneCounts relies on this when it
    // reads front().
    if (j.empty())
        fail (std::string ("a project needs at least one ") + what + ", but the array is empty");
}

void read (const json& j, AbstractUI::AtomicBoolValue& v)
{
    // get<bool> throws on a number or a string, so 1 is not accepted as true.
    const auto b = j.get<bool>();
    store (v, b, b == v.value.load());
}

void read (const json& j, AbstractUI::AtomicFloatValue& v)
{
    // Bit for bit: 0 and -0 are written differently.
    const auto f = AbstractUI::floatFromJSON (j);
    // Comparing bits also makes a NaN equal to itself, so an unchanged NaN does not fire its
    // action on every in-place read.
    const auto old = v.value.load();
    store (v, f, std::memcmp (&f, &old, sizeof (f)) == 0);
}

void read (const json& j, AbstractUI::AtomicSizeTValue& v)
{
    const auto n = AbstractUI::unsignedFromJSON (j);
    store (v, n, n == v.value.load());
}

void read (const json& j, AbstractUI::StringValue& v)
{
    auto text = j.get<std::string>();
    // The comparison has to happen before the move, because the moved-from text must not be
    // compared.
    const bool same = text == v.value;
    store (v, std::move (text), same);
}

/** Puts the points in place under the curve's lock; the old ones are freed after it, so that a
    player on the audio thread waits for no more than the exchange.
*/
void replaceCurve (AbstractUI::FloatVectorValue& v, std::vector<float> values)
{
    {
        // Only the swap runs under the lock, so a player on the audio thread waits no longer than
        // the exchange of two buffers.
        const std::lock_guard<std::mutex> guard (v.lock);
        v.values.swap (values);
    }

    // The old points, now held in values, are freed here, outside the lock.
    values = {};
    // The action is performed directly rather than through set, because the values have already
    // been swapped in.
    v.action.perform();
}

void read (const json& j, AbstractUI::FloatVectorValue& v)
{
    // A visit hands over the action without checking the size or reading any points.
    if (visiting())
    {
        visitAction (v.action);
        return;
    }

    // The size is checked before any point is converted. A value that is not an array passes this
    // check and fails later, in the conversion.
    if (j.is_array() && j.size() > morvane::maxCurvePoints)
        fail ("a curve holds at most " + std::to_string (morvane::maxCurvePoints) + " points, but this one holds "
              + std::to_string (j.size()));

    if (! inPlace().active)
    {
        from_json (j, v);
        return;
    }

    auto values = AbstractUI::floatVectorFromJSON (j);
    // A copy of the current points, compared against the document's points without holding the
    // curve's lock during the comparison.
    const auto old = v.copy();

    // memcmp takes no null pointer, which empty curves have.
    const auto same = values.size() == old.size()
                      && (values.empty() || std::memcmp (values.data(), old.data(), values.size() * sizeof (float)) == 0);

    // An equal curve is left alone and its action stays quiet.
    if (! same)
        replaceCurve (v, std::move (values));
}

// Used for every record: the value must be an object before the record's own from_json runs, so a
// number in its place fails with a DocumentError.
template <typename Record>
void read (const json& j, Record& record)
{
    requireObject (j);
    from_json (j, record);
}

std::uint8_t readByte (const json& j)
{
    // Values above 255 wrap around, so 300 is stored as 44.
    return static_cast<std::uint8_t> (AbstractUI::unsignedFromJSON (j)); // the low 8 bits
}

template <typename Target>
void required (const json& object, const char* key, Target& target)
{
    // A missing key fails here, before inKey, so the error names the key in its message rather
    // than in its path.
    const auto& j = member (object, key);
    inKey (key, [&] { read (j, target); });
}

template <typename Target>
void optional (const json& object, const char* key, Target& target)
{
    // An absent key leaves the target's value and its action untouched; a present key must read
    // without error.
    if (has (object, key))
        required (object, key, target);
}

/** The four numbers of a single control, stored one after the other. */
struct Address
{
    std::uint8_t channel, cc, min, max;
};

// All four keys are required, and each keeps only its low 8 bits.
Address readAddress (const json& object)
{
    Address address {};
    std::uint8_t* targets[] = { &address.channel, &address.cc, &address.min, &address.max };
    const char* keys[] = { "channel", "cc", "min", "max" };

    for (std::size_t i = 0; i < 4; ++i)
    {
        const auto& j = member (object, keys[i]);
        inKey (keys[i], [&] { *targets[i] = readByte (j); });
    }

    return address;
}

/** A motion's address: kept only for writing back; its change is announced by play's action. */
void readAddressInto (const json& j, AbstractUI::AutomationChannelSettings& s)
{
    // The channel is read, so a missing or bad one still fails, but it is not stored.
    const auto address = readAddress (j);
    const bool same = s.cc == address.cc && s.min == address.min && s.max == address.max;
    s.cc = address.cc;
    s.min = address.min;
    s.max = address.max;

    // cc, min and max have no action of their own, so a change to any of them is announced through
    // play's action; an in-place read with equal values stays quiet.
    if (! (inPlace().active && same))
        s.play.action.perform();
}

/** How an output's values are shaped and sent. Each key is optional (a document of an older
    version keeps the control's values); a value outside its range is limited into it, and a
    type this version does not know sends "cc".
*/
struct Shaping
{
    morvane::OutputType type;
    float curve, smoothing;
    std::uint16_t parameter;
};

// Returns current when the key is absent; a conversion failure is reported under the key.
template <typename Value, typename Convert>
Value readOptional (const json& object, const char* key, Value current, Convert&& convert)
{
    if (! has (object, key))
        return current;

    Value value = current;
    inKey (key, [&] { value = convert (member (object, key)); });
    return value;
}

// The control's present values are the defaults, so a document without these keys keeps what the
// control holds.
Shaping readShaping (const json& object, const morvane::BaseSingleControl& control)
{
    const auto limitedFloat = [] (float lo, float hi)
    { return [lo, hi] (const json& j) { return std::clamp (AbstractUI::floatFromJSON (j), lo, hi); }; };

    Shaping shaping;
    shaping.type = readOptional (object, "type", static_cast<morvane::OutputType> (control.type.load()), [] (const json& j)
                                 { return morvane::outputTypeNamed (j.get<std::string>()).value_or (morvane::OutputType::cc); });
    shaping.curve = readOptional (object, "curve", control.curve.load(), limitedFloat (-morvane::maxCurve, morvane::maxCurve));
    shaping.smoothing = readOptional (object, "smoothing", control.smoothing.load(), limitedFloat (0.0f, morvane::maxSmoothingMs));
    shaping.parameter = readOptional (object, "parameter", control.parameter.load(), [] (const json& j)
                                      { return (std::uint16_t) std::min<std::uint64_t> (AbstractUI::unsignedFromJSON (j), morvane::maxParameter); });
    return shaping;
}

/** The address and shaping of an output, stored together under its one action. */
void readControlInto (const json& j, morvane::SingleControl& control)
{
    const auto address = readAddress (j);
    const auto shaping = readShaping (j, control);
    // All eight values are compared together, because they share one action that fires once for
    // any change among them.
    const bool same = control.channel == address.channel && control.cc == address.cc && control.min == address.min
                      && control.max == address.max && control.type == static_cast<std::uint8_t> (shaping.type)
                      && control.curve == shaping.curve && control.smoothing == shaping.smoothing
                      && control.parameter == shaping.parameter;
    control.channel = address.channel;
    control.cc = address.cc;
    control.min = address.min;
    control.max = address.max;
    control.type = static_cast<std::uint8_t> (shaping.type);
    control.curve = shaping.curve;
    control.smoothing = shaping.smoothing;
    control.parameter = shaping.parameter;

    // Every field is written even when the values are the same; only the action is skipped.
    if (! (inPlace().active && same))
        control.action.perform();
}

/** Reads a JSON array into new records made by makeRecord; the list is left alone on any error. */
template <typename Item, typename Make>
std::vector<std::shared_ptr<Item>> readList (const json& array, const char* what, Make&& makeRecord)
{
    // The array is checked before any record is made. An error in item i drops every new record,
    // since items stays local and the live list is only replaced afterwards by the caller.
    requireNonEmptyArray (array, what);

    std::vector<std::shared_ptr<Item>> items;
    items.reserve (array.size());

    for (std::size_t i = 0; i < array.size(); ++i)
    {
        auto item = makeRecord();
        // The item's index becomes the key, so errors point at the failing item.
        inKey (std::to_string (i), [&] { read (array[i], *item); });
        items.push_back (std::move (item));
    }

    return items;
}

/** Puts the new list in place in one step; the old records are released after the lock. */
template <typename Item>
void replaceList (std::vector<std::shared_ptr<Item>>& list, std::mutex& lock, std::vector<std::shared_ptr<Item>> items)
{
    {
        // Only the swap runs under the lock; the old records are released when items is cleared
        // after it.
        const std::lock_guard<std::mutex> guard (lock);
        list.swap (items);
    }

    items.clear();
}

/** Reads a JSON array into a live list in place: the items that stay keep their records (and
    are read in place), a run of new ones gets new records, and the list changes in one step.
*/
template <typename Item, typename Check>
void readListInPlace (const json& array, std::vector<std::shared_ptr<Item>>& list, std::mutex& lock, const char* what,
                      Check&& check)
{
    requireNonEmptyArray (array, what);

    // A snapshot of the current items, each written to JSON through its to_json, so it can be
    // compared as a whole with the document's items.
    const auto current = copyList (list, lock);
    std::vector<json> currentDocuments;

    for (const auto& item : current)
        currentDocuments.emplace_back (item);

    // Current items are paired with document items whose JSON is equal; whatever is left unpaired
    // counts as removed or inserted.
    const auto alignment = morvane::ListAlignment::of (current.size(), array.size(), [&] (std::size_t i, std::size_t j)
                                                       { return currentDocuments[i] == array[j]; });
    std::vector<std::shared_ptr<Item>> items;

    for (std::size_t j = 0; j < array.size(); ++j)
    {
        if (alignment.isInserted (j))
        {
            // An inserted item gets a new record that is read whole, even in the middle of the
            // in-place read.
            const WholeRecords whole;
            items.push_back (std::make_shared<Item>());
            inKey (std::to_string (j), [&] { read (array[j], *items.back()); });
            continue;
        }

        // A kept item reuses its record and is read in place only when its document differs, so
        // only its changed fields fire their actions.
        const auto i = alignment.beforeIndex (j);
        items.push_back (current[i]);

        if (currentDocuments[i] != array[j])
            inKey (std::to_string (j), [&] { read (array[j], *items.back()); });
    }

    // The check runs on the new list before it goes live. If it throws, the list keeps its old
    // records.
    check (items);

    // With nothing inserted and nothing removed, the list holds the same records, so there is no
    // swap and listsChanged is left as it was; changes inside the items have already been applied
    // in place.
    if (alignment.removed == 0 && alignment.inserted == 0)
        return;

    replaceList (list, lock, std::move (items));
    inPlace().listsChanged = true;
}

/** Walks the model's own list item by item, each with its own document. */
template <typename Item>
void visitList (const json& array, const std::vector<std::shared_ptr<Item>>& list, std::mutex& lock)
{
    // Walks the shorter of the two lengths and skips null records; each item read in visit mode
    // only hands over its actions.
    const auto items = copyList (list, lock);

    for (std::size_t i = 0; i < std::min (items.size(), array.size()); ++i)
        if (items[i] != nullptr)
            read (array[i], *items[i]);
}

/** Reads a list whole, or in place during an in-place read. */
template <typename Item, typename Check>
void readListInto (const json& array, std::vector<std::shared_ptr<Item>>& list, std::mutex& lock, const char* what,
                   Check&& check)
{
    if (visiting())
    {
        visitList (array, list, lock);
        return;
    }

    if (inPlace().active)
    {
        readListInPlace (array, list, lock, what, check);
        return;
    }

    // A whole read builds every record new, checks them, and then swaps the whole list in.
    auto items = readList<Item> (array, what, [] { return std::make_shared<Item>(); });
    check (items);
    replaceList (list, lock, std::move (items));
}

std::size_t sceneCount (const morvane::Layer& layer)
{
    // Read under the layer's own lock, so the count matches a list that could otherwise be swapped
    // at the same time.
    const std::lock_guard<std::mutex> guard (layer.scenesLock);
    return layer.scenes.size();
}

/** "note" belongs to the hit: X and Y that hold it send "cc". */
void noNotesOnXAndY (morvane::Layer& layer)
{
    // Runs after the three controls have been read. An X or Y output set to note is changed to cc,
    // and its action is performed.
    for (auto* control : { &layer.x, &layer.y })
        if (control->type == static_cast<std::uint8_t> (morvane::OutputType::note))
        {
            control->type = static_cast<std::uint8_t> (morvane::OutputType::cc);
            control->action.perform();
        }
}

void checkSceneCounts (const std::vector<std::shared_ptr<morvane::Layer>>& layers)
{
    // Safe because both whole and in-place reads reject an empty list before the check. Layers
    // holding 4, 4 and 3 scenes fail, naming layer 2 with 3.
    const auto expected = sceneCount (*layers.front());

    for (std::size_t i = 1; i < layers.size(); ++i)
        if (const auto count = sceneCount (*layers[i]); count != expected)
            fail ("every layer must hold the same number of scenes, but layer 0 holds " + std::to_string (expected)
                  + " and layer " + std::to_string (i) + " holds " + std::to_string (count));
}

std::uint64_t withinList (std::uint64_t index, std::size_t size)
{
    // An index of 7 in a list of 3 becomes 2, and any index in an empty list becomes 0.
    return size == 0 ? 0 : std::min<std::uint64_t> (index, size - 1);
}

std::uint64_t readIndex (const json& performer, const char* key)
{
    const auto& j = member (performer, key);
    std::uint64_t index = 0;
    inKey (key, [&] { index = AbstractUI::unsignedFromJSON (j); });
    return index;
}

/** The number of layers and the number of scenes of the layer at layerIndex, or of the last. */
std::pair<std::size_t, std::size_t> listSizes (const morvane::Group& group, std::uint64_t layerIndex)
{
    const std::lock_guard<std::mutex> guard (group.lock);

    if (group.layers.empty())
        return { 0, 0 };

    // The layer index is limited before the lookup, so layer 9 of 3 reports the scene count of
    // layer 2.
    return { group.layers.size(), sceneCount (*group.layers[withinList (layerIndex, group.layers.size())]) };
}

/** Reads the indices after the session and keeps them within its lists, an index past the end
    (a file may hold one) reading as the last layer's or scene's: the views, the host's scene
    parameter and the next save take the stored index as it is.
*/
void readPerformer (const json& j, morvane::Main& main)
{
    const auto& object = member (j, "performer");

    inKey ("performer", [&] {
        requireObject (object);
        const auto scene = readIndex (object, "currentScene");
        const auto layer = readIndex (object, "currentLayer");
        // The sizes come from the session that has just been read, not the one the model held
        // before.
        const auto [layerCount, layerSceneCount] = listSizes (main.session.group, layer);
        // The stored index is compared first, so an in-place read performs the action only when
        // the index changes.
        const auto storeIndex = [] (auto& v, std::uint64_t index) { store (v, index, index == v.value.load()); };
        // A current scene of 5 in a layer with 3 scenes is stored as 2.
        storeIndex (main.performer.currentScene, withinList (scene, layerSceneCount));
        storeIndex (main.performer.currentLayer, withinList (layer, layerCount));
    });
}

} // namespace

//==============================================================================
namespace AbstractUI
{

void to_json (json& j, const AutomationChannelSettings& s)
{
    j = json::object();
    // channel holds play as 1 or 0; reading checks that the key is present but takes the value
    // from play.
    j["channel"] = s.play.value.load() ? 1u : 0u;
    j["cc"] = byte (s.cc);
    j["min"] = byte (s.min);
    j["max"] = byte (s.max);
    j["play"] = toJSON (s.play);
    j["start"] = toJSON (s.start);
    j["end"] = toJSON (s.end);
    j["speed"] = toJSON (s.speed);
    j["reverse"] = toJSON (s.reverse);
    j["ping"] = toJSON (s.ping);
    j["trigger"] = toJSON (s.trigger);
    j["mix"] = toJSON (s.mix);
    j["loop"] = toJSON (s.loop);
}

void from_json (const json& j, AutomationChannelSettings& s)
{
    // "channel" is required but replaced by "play"; the other three are kept for writing back.
    if (visiting())
        visitAction (s.play.action);
    else
        readAddressInto (j, s);

    required (j, "play", s.play);
    required (j, "start", s.start);
    required (j, "end", s.end);
    required (j, "speed", s.speed);
    required (j, "reverse", s.reverse);
    required (j, "ping", s.ping);
    required (j, "trigger", s.trigger);
    required (j, "mix", s.mix);
    // loop is the only optional key here; a document without it keeps the present value.
    optional (j, "loop", s.loop);
}

} // namespace AbstractUI

//==============================================================================
namespace morvane
{

void to_json (json& j, const DataModel& model)
{
    j = json::object();
    j["main"] = model.main;
    j["setup"] = model.setup;
}

void to_json (json& j, const Main& main)
{
    j = json::object();
    j["session"] = main.session;
    j["performer"] = main.performer;
}

void to_json (json& j, const Setup& setup)
{
    j = json::object();
    j["localGroup"] = toJSON (setup.localGroup);
    j["midiOutput"] = toJSON (setup.midiOutput);
    j["controlFrequency"] = toJSON (setup.controlFrequency);
    j["layerControlSelection"] = toJSON (setup.layerControlSelection);
    j["layerEditSliderSelection"] = toJSON (setup.layerEditSliderSelection);
    j["editorWidth"] = toJSON (setup.editorWidth);
    j["editorHeight"] = toJSON (setup.editorHeight);
}

void to_json (json& j, const Session& session)
{
    j = json::object();
    j["sessionID"] = toJSON (session.sessionID);
    // The layers are written from a snapshot taken under the group's lock, and the group object
    // holds nothing else.
    j["group"] = { { "layers", copyList (session.group.layers, session.group.lock) } };
    j["enableScenes"] = toJSON (session.enableScenes);
    j["enableLayers"] = toJSON (session.enableLayers);
    j["displayTiming"] = toJSON (session.displayTiming);
    j["displayScenes"] = toJSON (session.displayScenes);
    j["displayTransitions"] = toJSON (session.displayTransitions);
    j["singleControlSwitchScenes"] = toJSON (session.singleControlSwitchScenes);
    j["displayTransform"] = toJSON (session.displayTransform);
    j["transform"] = session.transform;
    j["overrideTransportTransition"] = toJSON (session.overrideTransportTransition);
    j["overrideTransportTransitionTime"] = toJSON (session.overrideTransportTransitionTime);
    j["mainViewLayout"] = toJSON (session.mainViewLayout);
}

void to_json (json& j, const Performer& performer)
{
    j = json::object();
    j["currentScene"] = toJSON (performer.currentScene);
    j["currentLayer"] = toJSON (performer.currentLayer);
}

void to_json (json& j, const Transform& t)
{
    j = json::object();
    j["mode"] = toJSON (t.mode);
    j["motionMove"] = toJSON (t.motionMove);
    j["motionRotate"] = toJSON (t.motionRotate);
    j["motionScale"] = toJSON (t.motionScale);
    j["motionClip"] = toJSON (t.motionClip);
    j["moveX"] = toJSON (t.moveX);
    j["moveY"] = toJSON (t.moveY);
    j["rotate"] = toJSON (t.rotate);
    j["scale"] = toJSON (t.scale);
    j["flipX"] = toJSON (t.flipX);
    j["flipY"] = toJSON (t.flipY);
    j["automation_MoveX"] = toJSON (t.automation_MoveX);
    j["automation_MoveY"] = toJSON (t.automation_MoveY);
    j["automation_Rotate"] = toJSON (t.automation_Rotate);
    j["automation_Scale"] = toJSON (t.automation_Scale);
    j["automation_FlipX"] = toJSON (t.automation_FlipX);
    j["automation_FlipY"] = toJSON (t.automation_FlipY);
    j["keepCenter"] = toJSON (t.keepCenter);
}

void to_json (json& j, const std::shared_ptr<Layer>& layer)
{
    // A null record writes nothing, leaving j as the caller made it.
    if (layer == nullptr)
        return;

    j = json::object();
    j["outputX"] = toJSON (layer->outputX);
    j["outputY"] = toJSON (layer->outputY);
    j["outputHit"] = toJSON (layer->outputHit);
    j["hue"] = toJSON (layer->hue);
    j["override_hue"] = toJSON (layer->override_hue);
    j["x"] = layer->x;
    j["y"] = layer->y;
    j["hit"] = layer->hit;
    j["commonChannel"] = toJSON (layer->commonChannel);
    j["override_commonChannel"] = toJSON (layer->override_commonChannel);
    j["scenes"] = copyList (layer->scenes, layer->scenesLock);
}

void to_json (json& j, const BaseSingleControl& control)
{
    j = json::object();
    j["channel"] = byte (control.channel);
    j["cc"] = byte (control.cc);
    j["min"] = byte (control.min);
    j["max"] = byte (control.max);
    // The type is written by name and read back through outputTypeNamed.
    j["type"] = outputTypeName (static_cast<OutputType> (control.type.load()));
    j["curve"] = AbstractUI::floatToJSON (control.curve.load());
    j["smoothing"] = AbstractUI::floatToJSON (control.smoothing.load());
    j["parameter"] = static_cast<std::uint64_t> (control.parameter.load());
}

void to_json (json& j, const SingleControl& control)
{
    to_json (j, static_cast<const BaseSingleControl&> (control));
    j["override_channel"] = toJSON (control.override_channel);
    j["override_cc"] = toJSON (control.override_cc);
    j["override_min"] = toJSON (control.override_min);
    j["override_max"] = toJSON (control.override_max);
    j["override_type"] = toJSON (control.override_type);
    j["override_curve"] = toJSON (control.override_curve);
    j["override_smoothing"] = toJSON (control.override_smoothing);
}

void to_json (json& j, const std::shared_ptr<Scene>& scene)
{
    if (scene == nullptr)
        return;

    j = json::object();
    j["retrigger"] = toJSON (scene->retrigger);
    j["transitionTime"] = toJSON (scene->transitionTime);
    j["override_transitionTime"] = toJSON (scene->override_transitionTime);
    j["automationData"] = scene->automationData;
    j["holdMode"] = toJSON (scene->holdMode);
    j["sceneEnableSelection"] = toJSON (scene->sceneEnableSelection);
    j["enableActionQuantize"] = toJSON (scene->enableActionQuantize);
    j["quantize"] = toJSON (scene->quantize);
    j["snapLoop"] = toJSON (scene->snapLoop);
    j["loopQuantize"] = toJSON (scene->loopQuantize);
    j["loopTakeStart"] = toJSON (scene->loopTakeStart);
    j["loopTakeLength"] = toJSON (scene->loopTakeLength);
    j["initialTempo"] = toJSON (scene->initialTempo);
    j["timeBaseTempo"] = toJSON (scene->timeBaseTempo);
}

void to_json (json& j, const AutomationData& data)
{
    j = json::object();
    j["settings"] = data.settings;
    j["automation_X"] = toJSON (data.automation_X);
    j["automation_Y"] = toJSON (data.automation_Y);
    j["enableMotionStart"] = toJSON (data.enableMotionStart);
    j["enableMotionEnd"] = toJSON (data.enableMotionEnd);
    j["enableMotionSpeed"] = toJSON (data.enableMotionSpeed);
    j["automation_start"] = toJSON (data.automation_start);
    j["automation_end"] = toJSON (data.automation_end);
    j["automation_speed"] = toJSON (data.automation_speed);
    j["recordMotionStart"] = toJSON (data.recordMotionStart);
    j["recordMotionEnd"] = toJSON (data.recordMotionEnd);
    j["recordMotionSpeed"] = toJSON (data.recordMotionSpeed);
    j["timingSettings"] = data.timingSettings;
    j["useSceneAutomationSettings"] = toJSON (data.useSceneAutomationSettings);
}

//==============================================================================
void from_json (const json& j, DataModel& model)
{
    required (j, "main", model.main);
    required (j, "setup", model.setup);
}

bool readChangesInto (const json& j, DataModel& model)
{
    // The current state is saved and restored on both the normal and the failing path, so an
    // exception never leaves this thread in an in-place read.
    auto& state = inPlace();
    const InPlace was = state;
    // Active with no visitor: fields are compared and only differences are written.
    state = { true, false };

    try
    {
        from_json (j, model);
    }
    catch (...)
    {
        state = was;
        throw;
    }

    const bool listsChanged = state.listsChanged;
    state = was;
    return listsChanged;
}

void forEachDocumentAction (DataModel& model, const DocumentActionVisitor& visit)
{
    // The document is the model's own, so every key a read expects is present and every list item
    // has its document. Since nothing is written while visiting, the model keeps its values.
    const json document = model;
    auto& state = inPlace();
    const InPlace was = state;
    state = { true, false, &visit };

    try
    {
        from_json (document, model);
    }
    catch (...)
    {
        state = was;
        throw;
    }

    state = was;
    // The loading action is handed over last, marked as a list action.
    visit (model.loading.action, true);
}

void from_json (const json& j, Main& main)
{
    // The performer comes after the whole session, so that reactions to it see the new layers.
    required (j, "session", main.session);
    // Reads the performer only once the whole session is in place, so that its indices are limited
    // against the new lists.
    readPerformer (j, main);
}

void from_json (const json& j, Setup& setup)
{
    required (j, "localGroup", setup.localGroup);
    required (j, "midiOutput", setup.midiOutput);
    required (j, "controlFrequency", setup.controlFrequency);
    required (j, "layerControlSelection", setup.layerControlSelection);
    required (j, "layerEditSliderSelection", setup.layerEditSliderSelection);
    optional (j, "editorWidth", setup.editorWidth);
    optional (j, "editorHeight", setup.editorHeight);
}

void from_json (const json& j, Session& session)
{
    // sessionID is read before the group, so any reaction to the group's change sees the new ID.
    required (j, "sessionID", session.sessionID);

    if (visiting())
    {
        // A rewrite in place keeps every record, so it is watched as a field.
        visitAction (session.group.action, true);
        visitAction (session.group.contentsRewritten);
    }

    if (has (j, "group"))
    {
        const auto& group = member (j, "group");

        inKey ("group", [&] {
            requireObject (group);

            // A group without layers leaves the layer list untouched.
            if (! group.contains ("layers"))
                return;

            inKey ("layers", [&] {
                // Before the swap, every layer must hold the same number of scenes.
                readListInto (group["layers"], session.group.layers, session.group.lock, "layer", [] (const auto& layers)
                              { checkSceneCounts (layers); });
            });
        });
    }

    required (j, "enableScenes", session.enableScenes);
    required (j, "enableLayers", session.enableLayers);

    // The four display flags come as a set: once displayTiming is present, all four are required.
    if (has (j, "displayTiming"))
    {
        required (j, "displayTiming", session.displayTiming);
        required (j, "displayScenes", session.displayScenes);
        required (j, "displayTransitions", session.displayTransitions);
        required (j, "singleControlSwitchScenes", session.singleControlSwitchScenes);
    }

    optional (j, "displayTransform", session.displayTransform);
    optional (j, "transform", session.transform);

    // The override flag and its time are required together, whenever the flag is present.
    if (has (j, "overrideTransportTransition"))
    {
        required (j, "overrideTransportTransition", session.overrideTransportTransition);
        required (j, "overrideTransportTransitionTime", session.overrideTransportTransitionTime);
    }

    optional (j, "mainViewLayout", session.mainViewLayout);
}

void from_json (const json& j, Transform& t)
{
    required (j, "mode", t.mode);
    required (j, "motionMove", t.motionMove);
    required (j, "motionRotate", t.motionRotate);
    required (j, "motionScale", t.motionScale);
    required (j, "motionClip", t.motionClip);
    required (j, "moveX", t.moveX);
    required (j, "moveY", t.moveY);
    required (j, "rotate", t.rotate);
    required (j, "scale", t.scale);
    required (j, "flipX", t.flipX);
    required (j, "flipY", t.flipY);
    required (j, "automation_MoveX", t.automation_MoveX);
    required (j, "automation_MoveY", t.automation_MoveY);
    required (j, "automation_Rotate", t.automation_Rotate);
    required (j, "automation_Scale", t.automation_Scale);
    required (j, "automation_FlipX", t.automation_FlipX);
    required (j, "automation_FlipY", t.automation_FlipY);
    optional (j, "keepCenter", t.keepCenter);
}

void from_json (const json& j, Layer& layer)
{
    // What a layer sent last changes as the engine plays; an in-place read leaves it to the engine.
    if (has (j, "outputX") && ! inPlace().active)
    {
        required (j, "outputX", layer.outputX);
        required (j, "outputY", layer.outputY);
        required (j, "outputHit", layer.outputHit);
    }

    required (j, "hue", layer.hue);
    required (j, "override_hue", layer.override_hue);
    required (j, "x", layer.x);
    required (j, "y", layer.y);
    required (j, "hit", layer.hit);

    // Runs while visiting is off, because it writes: X and Y read as note are turned to cc before
    // the remaining keys are read.
    if (! visiting())
        noNotesOnXAndY (layer);
    required (j, "commonChannel", layer.commonChannel);
    optional (j, "override_commonChannel", layer.override_commonChannel);

    if (visiting())
        visitAction (layer.scenesAction, true);

    if (has (j, "scenes"))
        inKey ("scenes", [&] {
            // The flag is saved and cleared, so that it tells only whether this layer's scene list
            // changed and scenesAction fires for this layer alone. It is then merged back, so
            // readChangesInto still reports any earlier change.
            const bool changed = std::exchange (inPlace().listsChanged, false);
            readListInto (j["scenes"], layer.scenes, layer.scenesLock, "scene", [] (const auto&) {});

            // In a whole read the scene action is not performed here.
            if (inPlace().active && inPlace().listsChanged)
                layer.scenesAction.perform();

            inPlace().listsChanged = inPlace().listsChanged || changed;
        });
}

void from_json (const json& j, SingleControl& control)
{
    if (visiting())
        visitAction (control.action);
    else
        readControlInto (j, control);

    required (j, "override_channel", control.override_channel);
    required (j, "override_cc", control.override_cc);
    required (j, "override_min", control.override_min);
    required (j, "override_max", control.override_max);
    optional (j, "override_type", control.override_type);
    optional (j, "override_curve", control.override_curve);
    optional (j, "override_smoothing", control.override_smoothing);
}

void from_json (const json& j, Scene& scene)
{
    // The timing automations record their curves without an action; their record flags mark
    // where such a recording begins and ends.
    if (visiting())
        for (auto* record : { &scene.recordStartAutomation, &scene.recordEndAutomation, &scene.recordSpeedAutomation })
            visitAction (record->action);

    optional (j, "retrigger", scene.retrigger);
    required (j, "transitionTime", scene.transitionTime);
    required (j, "override_transitionTime", scene.override_transitionTime);
    required (j, "automationData", scene.automationData);
    optional (j, "holdMode", scene.holdMode);
    optional (j, "sceneEnableSelection", scene.sceneEnableSelection);

    if (has (j, "enableActionQuantize"))
    {
        required (j, "enableActionQuantize", scene.enableActionQuantize);
        required (j, "quantize", scene.quantize);
    }

    // Added with the song clock, each on its own: older files have none of them.
    optional (j, "snapLoop", scene.snapLoop);
    optional (j, "loopQuantize", scene.loopQuantize);
    optional (j, "loopTakeStart", scene.loopTakeStart);
    optional (j, "loopTakeLength", scene.loopTakeLength);

    // A step off the grid reads as a quarter note.
    for (auto* step : { &scene.quantize, &scene.loopQuantize })
        if (! visiting() && ! SnapGrid::isStep (step->value))
            step->set (SnapGrid::steps[SnapGrid::quarter].stored);

    // Both tempi are required once initialTempo is present.
    if (has (j, "initialTempo"))
    {
        required (j, "initialTempo", scene.initialTempo);
        required (j, "timeBaseTempo", scene.timeBaseTempo);
    }
}

void from_json (const json& j, AutomationData& data)
{
    required (j, "settings", data.settings);
    required (j, "automation_X", data.automation_X);
    required (j, "automation_Y", data.automation_Y);

    // The timing-automation keys are all-or-nothing: the presence of enableMotionStart makes every
    // one of the eleven required.
    if (has (j, "enableMotionStart"))
    {
        required (j, "enableMotionStart", data.enableMotionStart);
        required (j, "enableMotionEnd", data.enableMotionEnd);
        required (j, "enableMotionSpeed", data.enableMotionSpeed);
        required (j, "automation_start", data.automation_start);
        required (j, "automation_end", data.automation_end);
        required (j, "automation_speed", data.automation_speed);
        required (j, "recordMotionStart", data.recordMotionStart);
        required (j, "recordMotionEnd", data.recordMotionEnd);
        required (j, "recordMotionSpeed", data.recordMotionSpeed);
        required (j, "timingSettings", data.timingSettings);
        required (j, "useSceneAutomationSettings", data.useSceneAutomationSettings);
    }
}

} // namespace morvane
