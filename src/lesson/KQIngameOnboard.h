#pragma once

#include "engine/widgets/Layout.h"

/// Explains one of the lesson player's controls, and waits to be tapped away. A family sees each kind once.
class KQIngameOnboard final : public engine::Layout {
public:
    enum class Type { Speaker, Menu };

    static bool isDue(Type type);
    /// Opens it over the running scene. `dismissed` runs when it has faded out, or at once when it cannot be loaded.
    static void show(Type type, engine::Callback dismissed);

    KQIngameOnboard(Type type, engine::Callback dismissed);

private:
    void onDismissed();

    Type _type;
    engine::Callback _dismissed;
    Node* _content = nullptr;
    bool _canClose = false;
};
