/*
 * Holds a sound that is either given decoded or fetched through a reader on the first call to
 * Sound. Threads that ask at the same time wait in call_once for the single read, and later calls
 * need only the atomic flag.
 */
#include "engine/audio/AudioClip.h"

#include <utility>

namespace Engine {

AudioClip::AudioClip(std::string name, PcmSound sound) : _name(std::move(name)), _sound(std::move(sound)) {
    _loaded.store(true, std::memory_order_release);
}

AudioClip::AudioClip(std::string name, Reader reader) : _name(std::move(name)), _reader(std::move(reader)) {}

AudioClip::AudioClip(std::string name, Reader reader, FileSamples file)
    : _name(std::move(name)), _reader(std::move(reader)), _file(std::move(file)) {}

const PcmSound& AudioClip::Sound() const {
    if (!_loaded.load(std::memory_order_acquire)) {
        std::call_once(_once, [this] {
            if (_reader) {
                if (std::optional<PcmSound> sound = _reader()) {
                    _sound = std::move(*sound);
                }
                // Dropping the reader frees whatever it captured.
                _reader = nullptr;
            }
            // Set last, so a thread that sees true also sees the finished _sound. It is set after
            // a failed read too, so that read is not tried again.
            _loaded.store(true, std::memory_order_release);
        });
    }
    return _sound;
}

}  // namespace Engine
