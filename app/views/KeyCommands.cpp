#include "app/views/KeyCommands.h"

#include <utility>

namespace morvane::ViewModel
{

namespace
{
    using Button = AbstractUI::ViewModel::Button;

    /** The key's button, or nullptr. */
    Button* buttonOf (ViewModel& viewModel, const std::string& key)
    {
        auto& main = viewModel.mainView;
        const std::pair<const char*, Button*> commands[] {
            { "ctrl+z", &main.undoButton },
            { "ctrl+shift+z", &main.redoButton },
            { "ctrl+y", &main.redoButton },
            { "escape", &viewModel.setupView.closeButton },
        };

        for (const auto& [name, button] : commands)
            if (key == name)
                return button;

        return nullptr;
    }
} // namespace

bool performKeyCommand (ViewModel& viewModel, const std::string& key)
{
    auto* button = buttonOf (viewModel, key);
    // "close" toggles the page: escape only closes it, and is the host's key on the main page.
    const bool closesNothing = button == &viewModel.setupView.closeButton && ! viewModel.display.showSetup.value;

    if (button == nullptr || ! button->enabled || closesNothing)
        return false;

    button->released.perform();
    return true;
}

bool isKeyCommand (const std::string& key)
{
    ViewModel names;
    return buttonOf (names, key) != nullptr;
}

} // namespace morvane::ViewModel
