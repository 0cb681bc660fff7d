#pragma once

#include "engine/Shared.h"

/// Gives T a getInstance(). The instance is made on first use, and dies with the engine.
template <class T>
class BaseSingleton {
public:
    BaseSingleton() = default;
    BaseSingleton(const BaseSingleton&) = delete;
    BaseSingleton& operator=(const BaseSingleton&) = delete;

    static T* getInstance() { return &engine::shared<T>(); }
};
