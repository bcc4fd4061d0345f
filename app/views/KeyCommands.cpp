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

    if (button == nullptr || ! button->enabled)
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
