#pragma once

#include "app/model/ListAlignment.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

namespace morvane
{

/** What changed between two versions of a document, in both directions: the values that
    differ, the runs of list items inserted or removed, and nothing that stayed the same.
    Undoing turns a document as it was after the change back into the one before it; redoing
    does the reverse. Works on any document, whatever keys it holds.
*/
class DocumentPatch
{
public:
    DocumentPatch() = default;

    /** The changes from before to after; members named in ignoredKeys are left out wherever
        they are (they still travel inside whole items that are inserted or removed).
    */
    static DocumentPatch between (const nlohmann::json& before, const nlohmann::json& after,
                                  std::initializer_list<const char*> ignoredKeys = {});

    bool empty() const { return root.empty(); }

    /** Turns document from the after state back into the before state, in place; throws
        std::out_of_range when the document does not have the shape the patch was made on,
        which may have left it partly changed.
    */
    void undo (nlohmann::json& document) const;
    void redo (nlohmann::json& document) const;

    /** About the memory the patch holds, in bytes. */
    std::size_t bytes() const;

private:
    struct Change
    {
        enum class Kind
        {
            value,   // before and after replace the whole value
            object,  // children by key
            list     // children by index, and the runs in before and after (arrays)
        };

        Kind kind = Kind::value;
        std::string key;
        std::size_t beforeIndex = 0;
        std::size_t afterIndex = 0;
        nlohmann::json before;
        nlohmann::json after;
        ListAlignment alignment;
        std::vector<Change> children;
    };

    static bool diff (const nlohmann::json& before, const nlohmann::json& after, const std::vector<std::string>& ignored,
                      Change& change);
    static void apply (const Change& change, nlohmann::json& document, bool forward);
    static std::size_t bytes (const Change& change);

    std::vector<Change> root;  // empty, or the one change of the whole document
};

} // namespace morvane
