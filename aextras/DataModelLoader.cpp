/*
 * Keeps the project document as text under one key of a per-user property file, and copies stored
 * data that cannot be read into a new file beside it before a save could replace it. The loader
 * holds its state through a shared Impl. Saves called off the message thread are posted there as
 * functions that hold that Impl, so one that runs after the loader is destroyed still finds live
 * state, sees the closing flag and does nothing. The property file itself goes when the last
 * holder of the Impl lets go.
 */
#include "aextras/DataModelLoader.h"

#include "app/model/ProjectDocument.h"

#include <cstdio>
#include <cstdlib>

namespace AExtras
{

namespace
{
    const char* const applicationName = "morvane-ff";
    const char* const dataKey = "data";

    juce::PropertiesFile::Options propertyFileOptions()
    {
        juce::PropertiesFile::Options options;
        options.applicationName = applicationName;
        options.filenameSuffix = applicationName;
        options.folderName = applicationName;
        options.osxLibrarySubFolder = "Application Support";
        options.commonToAllUsers = false;
        options.ignoreCaseOfKeyNames = false;
        options.doNotSave = false;
        // A marked change is written by the property file's timer a third of a second later, so a
        // burst of saves ends in one write.
        options.millisecondsBeforeSaving = 333;
        options.storageFormat = juce::PropertiesFile::storeAsXML;
        // No lock between processes guards reads and writes of the file.
        options.processLock = nullptr;
        return options;
    }

    /** One line on standard error: what could not be read and where its copy is. */
    void sayKeptAside (const juce::String& what, const juce::File& copy)
    {
        // An empty File stands for a copy that could not be made.
        const auto where = copy != juce::File() ? "it is kept in " + copy.getFullPathName() : juce::String ("it could not be kept");
        std::fprintf (stderr, "%s: %s could not be read; %s\n", applicationName, what.toRawUTF8(), where.toRawUTF8());
    }

    /** A file that does not exist yet, in the folder of file (created if needed), or an empty File. */
    juce::File newFileBeside (const juce::File& file, const char* name, const char* suffix)
    {
        const auto folder = file.getParentDirectory();
        // A name already taken gets a number added, so earlier copies are never overwritten. When
        // the folder cannot be created, the empty File tells callers that no copy exists.
        return folder.createDirectory().wasOk() ? folder.getNonexistentChildFile (name, suffix, false) : juce::File();
    }
} // namespace

//==============================================================================
DataModelLoader_Impl::DataModelLoader_Impl (const juce::File& folder)
    : options (propertyFileOptions()),
      properties (std::make_unique<juce::PropertiesFile> (
          folder.getChildFile (juce::String (applicationName) + "." + options.filenameSuffix), options))
{
}

void DataModelLoader_Impl::store (const morvane::DataModel& model)
{
    properties->setValue (dataKey, juce::String (morvane::ProjectDocument::toText (model)));
}

void DataModelLoader_Impl::storeAndMark (const morvane::DataModel& model)
{
    store (model);
    // The write itself is left to the timer set in propertyFileOptions.
    properties->setNeedsToBeSaved (true);
}

//==============================================================================
DataModelLoader& DataModelLoader::instance()
{
    // Built once, thread-safely, at the first call, and destroyed at program exit.
    static DataModelLoader loader;
    return loader;
}

DataModelLoader::DataModelLoader (const juce::File& folder) : impl (std::make_shared<DataModelLoader_Impl> (folder))
{
    // Runs before any save can overwrite the file.
    keepUnreadableFileAside();
}

DataModelLoader::~DataModelLoader()
{
    // Only a flag: saves still queued hold the Impl, and each finds the flag set and returns.
    impl->closing = true;
}

juce::File DataModelLoader::defaultFolder()
{
   #if JUCE_LINUX || JUCE_BSD
    // The XDG base directory rule: $XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
    const auto* configHome = std::getenv ("XDG_CONFIG_HOME");
    // A relative value is ignored, so the setting cannot put the file under the working folder.
    const auto base = configHome != nullptr && juce::File::isAbsolutePath (configHome)
                          ? juce::File (configHome)
                          : juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".config");
    return base.getChildFile (applicationName);
   #else
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile (applicationName);
   #endif
}

juce::File DataModelLoader::getFile() const
{
    return impl->properties->getFile();
}

std::string DataModelLoader::getData() const
{
    return impl->properties->getValue (dataKey, "{}").toStdString();
}

void DataModelLoader::Save (const morvane::DataModel& model, std::weak_ptr<const void> modelAlive)
{
    // On the message thread nothing is posted and the count is not touched.
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        impl->storeAndMark (model);
        return;
    }

    ++impl->pendingSaves;

    // The model is captured by reference and is touched only while modelAlive has not expired. The
    // owner keeps modelAlive unexpired until it destroys the model on this same thread.
    const auto posted = juce::MessageManager::callAsync ([loader = impl, &model, modelAlive]
    {
        if (loader->closing)
        {
            // Once closing, the count is kept at zero.
            loader->pendingSaves = 0;
            return;
        }

        // A save that finds the count already at zero does nothing.
        if (loader->pendingSaves == 0)
            return;

        --loader->pendingSaves;

        if (! modelAlive.expired())
            loader->storeAndMark (model);
    });

    // When the message could not be posted the function never runs, so its count is taken back.
    if (! posted)
        --impl->pendingSaves;
}

void DataModelLoader::saveImmediately (const morvane::DataModel& model)
{
    impl->store (model);
    // Writes at once instead of waiting for the timer.
    impl->properties->save();
}

bool DataModelLoader::writeNow (const std::string& text)
{
    impl->properties->setValue (dataKey, juce::String (text));
    return impl->properties->save();  // JUCE writes a temporary file and renames it over the file
}

void DataModelLoader::forget()
{
    // After this, getData returns "{}".
    impl->properties->removeValue (dataKey);
    impl->properties->save();
}

juce::File DataModelLoader::keepAside (const std::string& text) const
{
    auto copy = newFileBeside (getFile(), "unreadable-project", ".json");

    // A copy that could not be written is reported as not kept.
    if (copy != juce::File() && ! copy.replaceWithData (text.data(), text.size()))
        copy = juce::File();

    sayKeptAside ("the stored project", copy);
    return copy;
}

void DataModelLoader::keepUnreadableFileAside() const
{
    const auto file = getFile();

    // A missing file also has size zero, so only a file that has content but does not parse is
    // copied.
    if (impl->properties->isValidFile() || file.getSize() == 0)
        return;

    auto copy = newFileBeside (file, "unreadable-settings", ".xml");

    // The original stays in place; the next save replaces it.
    if (copy != juce::File() && ! file.copyFileTo (copy))
        copy = juce::File();

    sayKeptAside ("the property file " + file.getFullPathName(), copy);
}

} // namespace AExtras
