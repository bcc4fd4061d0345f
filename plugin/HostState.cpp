#include "plugin/HostState.h"

#include "app/model/DataModelJSON.h"
#include "app/model/ProjectDocument.h"

#include <juce_events/juce_events.h>

namespace morvane
{

namespace
{
    /** The current scene of text when it is a project this version reads; checked on a scratch model. */
    std::optional<std::uint64_t> currentSceneIfReadable (const std::string& text)
    {
        try
        {
            DataModel scratch;
            from_json (nlohmann::json::parse (text), scratch);
            return scratch.main.performer.currentScene.value.load();
        }
        catch (const std::exception&)
        {
            return std::nullopt;
        }
    }
} // namespace

HostState::HostState (Controller& controller) : shared (std::make_shared<Shared> (controller)) {}

HostState::~HostState()
{
    const std::scoped_lock hold (shared->applyLock);
    shared->controller = nullptr;
}

std::string HostState::read()
{
    {
        const std::scoped_lock hold (shared->documentLock);

        if (shared->pending)
            return *shared->pending;

        if (shared->applying)
            return *shared->applying;
    }

    // The text is made here, on the host's thread, from a capture no one changes.
    auto& capture = shared->controller->data.capture;
    const auto document = juce::MessageManager::existsAndIsLockedByCurrentThread() ? capture.now() : capture.latest();
    return ProjectDocument::dump (*document.document);
}

std::optional<std::uint64_t> HostState::restore (std::string text)
{
    const auto scene = currentSceneIfReadable (text);

    if (! scene)
        return std::nullopt;

    {
        const std::scoped_lock hold (shared->documentLock);
        shared->pending = std::move (text);
    }

    // Posting fails only when no message loop will ever run it: then this thread is the only one.
    if (juce::MessageManager::existsAndIsLockedByCurrentThread()
        || ! juce::MessageManager::callAsync ([weak = std::weak_ptr<Shared> (shared)]
                                              {
                                                  if (const auto target = weak.lock())
                                                      target->applyPending();
                                              }))
    {
        shared->applyPending();
    }

    return scene;
}

void HostState::Shared::applyPending()
{
    const std::scoped_lock hold (applyLock);

    if (controller == nullptr)
        return;

    std::string text;
    {
        const std::scoped_lock holdDocument (documentLock);

        if (! pending)
            return;  // a restore applied since then took it

        text = std::move (*pending);
        pending.reset();
        applying = text;
    }

    controller->loadFromJSONString (text);
    // Readers on other threads get the project as restored from the moment they stop getting text.
    controller->data.capture.now();

    const std::scoped_lock holdDocument (documentLock);
    applying.reset();
}

} // namespace morvane
