#pragma once

#include "app/model/DataModel.h"

#include <juce_data_structures/juce_data_structures.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace AExtras
{

/** The property file and the bookkeeping of posted saves. Shared with the saves posted to
    the message thread, so that one still queued when its loader is gone finds it.
*/
struct DataModelLoader_Impl
{
    explicit DataModelLoader_Impl (const juce::File& folder);

    /** Puts the model's document under "data" (message thread). */
    void store (const morvane::DataModel& model);
    /** store() and marks the file to be written even when the text did not change. */
    void storeAndMark (const morvane::DataModel& model);

    juce::PropertiesFile::Options options;
    std::unique_ptr<juce::PropertiesFile> properties;
    std::atomic<std::uint64_t> pendingSaves { 0 };
    std::atomic<bool> closing { false };
};

/** Keeps the standalone program's project document in a property file.

    The file is "morvane-ff.morvane-ff" in the folder "morvane-ff" of the user's configuration
    folder: $XDG_CONFIG_HOME (or ~/.config) on Linux, the platform's application data folder
    elsewhere. It is per user: there is no file common to all users.
*/
class DataModelLoader
{
public:
    /** The process-wide loader on defaultFolder(), built at the first call from any thread. */
    static DataModelLoader& instance();

    /** A loader whose property file lies in folder (created when first written). A file there
        that cannot be read is copied aside first (see keepUnreadableFileAside).
    */
    explicit DataModelLoader (const juce::File& folder = defaultFolder());
    /** Marks the loader as closing, then closes the file, writing any pending change, once no
        posted save holds it any more.
    */
    ~DataModelLoader();

    DataModelLoader (const DataModelLoader&) = delete;
    DataModelLoader& operator= (const DataModelLoader&) = delete;

    static juce::File defaultFolder();
    juce::File getFile() const;

    /** The stored document's text, or "{}" when none is stored. */
    std::string getData() const;

    /** Stores the model's document: at once on the message thread, otherwise posted there.
        A posted save does nothing when it runs after the loader began closing or after
        modelAlive expired: the owner of the model holds the other end of modelAlive for as
        long as the model lives, and destroys the model on the message thread.
    */
    void Save (const morvane::DataModel& model, std::weak_ptr<const void> modelAlive);

    /** Stores the model's document and writes the file now. Message thread. */
    void saveImmediately (const morvane::DataModel& model);

    /** Stores a document's text and writes the file now, through a temporary file that then
        replaces it: a crash during the write leaves the previous file whole. Returns whether the
        file was written. Message thread.
    */
    bool writeNow (const std::string& text);

    /** Removes the stored document and writes the file now: the next start has a new project.
        Message thread.
    */
    void forget();

    /** Writes text, a stored document that cannot be read, into a new file beside the property
        file before anything replaces it, and names the copy in one line on standard error.
        Returns the copy, or an empty File when it could not be written.
    */
    juce::File keepAside (const std::string& text) const;

    std::shared_ptr<DataModelLoader_Impl> impl;

private:
    /** A property file that exists but cannot be read would be replaced at the first save:
        it is copied aside first, and the copy named on standard error.
    */
    void keepUnreadableFileAside() const;
};

} // namespace AExtras
