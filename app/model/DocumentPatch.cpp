/*
 * Computes a reversible diff between two JSON documents and replays it in either direction. diff
 * walks both documents together: objects with equal key sets recurse by key, arrays holding any
 * object or array split into one removed run, one inserted run and paired items, and anything else
 * is stored whole. apply walks that Change tree over a live document and throws std::out_of_range
 * where the document's shape no longer matches.
 */
#include "app/model/DocumentPatch.h"

#include <algorithm>
#include <stdexcept>

using nlohmann::json;

namespace morvane
{

namespace
{
    bool sameKeys (const json& a, const json& b)
    {
        // Keys are unique, so equal sizes and every key of a found in b mean the two key sets are
        // equal.
        if (a.size() != b.size())
            return false;

        for (auto it = a.begin(); it != a.end(); ++it)
            if (! b.contains (it.key()))
                return false;

        return true;
    }

    /** Lists of records line up item by item; lists of numbers (curves) change as a whole. */
    bool holdsRecords (const json& list)
    {
        // A list of only numbers or strings, or an empty one, holds no records.
        return std::any_of (list.begin(), list.end(), [] (const json& item) { return item.is_structured(); });
    }

    /** About the heap a value takes: its node, a map entry per member, the text of strings. */
    std::size_t jsonBytes (const json& j)
    {
        // Each object member counts as a fixed 64 bytes of map overhead, plus its key text and its
        // value.
        constexpr std::size_t mapEntry = 64;
        std::size_t size = sizeof (json);

        if (j.is_string())
            size += sizeof (std::string) + j.get_ref<const std::string&>().capacity();
        else if (j.is_array())
            for (const auto& item : j)
                size += jsonBytes (item);
        else if (j.is_object())
            for (auto it = j.begin(); it != j.end(); ++it)
                size += mapEntry + it.key().capacity() + jsonBytes (it.value());

        return size;
    }

    [[noreturn]] void mismatch()
    {
        throw std::out_of_range ("the document does not have the shape this change was made on");
    }
} // namespace

DocumentPatch DocumentPatch::between (const json& before, const json& after, std::initializer_list<const char*> ignoredKeys)
{
    const std::vector<std::string> ignored (ignoredKeys.begin(), ignoredKeys.end());
    DocumentPatch patch;
    Change change;

    // An unchanged document leaves root empty, so empty() reports no change.
    if (diff (before, after, ignored, change))
        patch.root.push_back (std::move (change));

    return patch;
}

bool DocumentPatch::diff (const json& before, const json& after, const std::vector<std::string>& ignored, Change& change)
{
    if (before == after)
        return false;

    // Objects whose key sets differ fall through and are replaced whole, ignored keys included.
    if (before.is_object() && after.is_object() && sameKeys (before, after))
    {
        change.kind = Change::Kind::object;

        for (auto it = before.begin(); it != before.end(); ++it)
        {
            if (std::find (ignored.begin(), ignored.end(), it.key()) != ignored.end())
                continue;

            Change child;
            child.key = it.key();

            if (diff (it.value(), after[it.key()], ignored, child))
                change.children.push_back (std::move (child));
        }

        // An object whose only differences lie in ignored keys counts as unchanged, and its parent
        // drops it.
        return ! change.children.empty();
    }

    if (before.is_array() && after.is_array() && (holdsRecords (before) || holdsRecords (after)))
    {
        change.kind = Change::Kind::list;
        // For before [A,B,C] and after [A,X,B,C], this gives at 1, removed 0 and inserted 1:
        // change.after becomes [X], and B and C pair with after indices 2 and 3, so no children
        // are made.
        const auto& a = change.alignment = ListAlignment::of (before.size(), after.size(),
                                                              [&] (std::size_t i, std::size_t j) { return before[i] == after[j]; });
        change.before = json::array();
        change.after = json::array();

        for (std::size_t k = 0; k < a.removed; ++k)
            change.before.push_back (before[a.at + k]);

        for (std::size_t k = 0; k < a.inserted; ++k)
            change.after.push_back (after[a.at + k]);

        // Only paired items get a child, and it records both indices because undo and redo address
        // the document in different states.
        for (std::size_t j = 0; j < after.size(); ++j)
        {
            if (a.isInserted (j))
                continue;

            Change child;
            child.beforeIndex = a.beforeIndex (j);
            child.afterIndex = j;

            if (diff (before[child.beforeIndex], after[j], ignored, child))
                change.children.push_back (std::move (child));
        }

        return a.removed > 0 || a.inserted > 0 || ! change.children.empty();
    }

    // Scalars, changes of type and lists without records are replaced whole.
    change.kind = Change::Kind::value;
    change.before = before;
    change.after = after;
    return true;
}

void DocumentPatch::undo (json& document) const
{
    for (const auto& change : root)
        apply (change, document, false);
}

void DocumentPatch::redo (json& document) const
{
    for (const auto& change : root)
        apply (change, document, true);
}

void DocumentPatch::apply (const Change& change, json& document, bool forward)
{
    if (change.kind == Change::Kind::value)
    {
        document = forward ? change.after : change.before;
        return;
    }

    if (change.kind == Change::Kind::object)
    {
        if (! document.is_object())
            mismatch();

        for (const auto& child : change.children)
        {
            if (! document.contains (child.key))
                mismatch();

            apply (child, document[child.key], forward);
        }

        return;
    }

    if (! document.is_array())
        mismatch();

    // The items keep their places until the runs change, so children go first.
    for (const auto& child : change.children)
    {
        // Redo finds the document in the before state and undo finds it in the after state, so
        // each uses the index of its own side.
        const auto index = forward ? child.beforeIndex : child.afterIndex;

        if (index >= document.size())
            mismatch();

        apply (child, document[index], forward);
    }

    const auto& present = forward ? change.before : change.after;
    const auto& replacement = forward ? change.after : change.before;
    const auto at = static_cast<std::ptrdiff_t> (change.alignment.at);

    // The run to replace must lie wholly inside the list.
    if (document.size() < change.alignment.at + present.size())
        mismatch();

    auto& items = document.get_ref<json::array_t&>();
    // Splicing out the run of the present side and splicing in the other side's run gives the
    // other state; in the example above, redo inserts X at index 1 and undo erases it.
    items.erase (items.begin() + at, items.begin() + at + static_cast<std::ptrdiff_t> (present.size()));
    items.insert (items.begin() + at, replacement.begin(), replacement.end());
}

std::size_t DocumentPatch::bytes() const
{
    std::size_t size = sizeof (*this);

    for (const auto& change : root)
        size += bytes (change);

    return size;
}

std::size_t DocumentPatch::bytes (const Change& change)
{
    // Adds the change's fixed size, its key text and both stored values, then the sizes of its
    // children.
    std::size_t size = sizeof (Change) + change.key.capacity() + jsonBytes (change.before) + jsonBytes (change.after);

    for (const auto& child : change.children)
        size += bytes (child);

    return size;
}

} // namespace morvane
