#pragma once

#include <cstdint>
#include <string>

#include "core/Popup.h"

/// Says that the servers could not be reached, or that what they sent found no room on the disk, and offers to try
/// again.
class KQConnectionPopup final : public Popup {
public:
    /// Opens the popup in the running scene on the next step, from any thread. An empty callback hides its button.
    /// While one is open, this only gives its buttons the new callbacks. A z of 0 means above everything.
    /// Where a write has failed for want of room since the last time, the popup says that instead, and how much.
    /// With `isRefused` it says instead that the servers were reached, but what they sent could not be taken.
    static void show(engine::Callback onRetry, engine::Callback onCancel = {}, int z = 0, bool isRefused = false);
    /// Null when the layout cannot be loaded.
    static KQConnectionPopup* createView();
    /// Says that the disk is too full for the app to open its data, and how much room to make; it offers to try again.
    /// Null when the layout cannot be loaded.
    static KQConnectionPopup* createNoRoomToStart(std::int64_t neededBytes, engine::Callback onRetry);
    void sayNoRoomToStart(std::int64_t neededBytes);
    /// Says that the data folder cannot be written, and which it is, so that the app cannot open the children's data;
    /// it offers to try again. Null when the layout cannot be loaded.
    static KQConnectionPopup* createCannotWriteToStart(const std::string& folder, engine::Callback onRetry);

    KQConnectionPopup();
    void onEnter() override;

private:
    void showOnly(Node* button, Node* hidden);
    void sayNoRoom(std::int64_t neededBytes, const char* titleKey = "storage.full.title",
                   const char* instructionKey = "storage.full.instruction");
    void sayRefused();

    engine::Callback _retryCallback;
    engine::Callback _cancelCallback;
};
