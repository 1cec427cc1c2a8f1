/*
 * Loads a WAV file through SDL and turns it into the mono float samples the mixer expects. The raw
 * bytes are copied into a larger buffer, converted there in place, then copied out as floats. Each
 * failure becomes a ContentError that starts with the asset's path.
 */
#include "engine/audio/SoundClip.h"

#include "engine/scene/Assets.h"
#include "engine/scene/ContentError.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace engine {

std::unique_ptr<SoundClip> SoundClip::Load(AssetSource& source)
{
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(source.file.string().c_str(), &spec, &buffer, &length) == nullptr) {
        throw ContentError(source.path + ": not a readable WAV file (" + SDL_GetError() + ")");
    }
    if (length == 0 || buffer == nullptr) {
        // SDL's buffer is not owned by any C++ object, so each exit before the copy is made has to
        // free it.
        SDL_FreeWAV(buffer);
        throw ContentError(source.path + ": the sound holds no samples");
    }
    SDL_AudioCVT convert;
    if (SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 1, AudioFormat::SampleRate) <
        0) {
        SDL_FreeWAV(buffer);
        throw ContentError(source.path + ": its sample format cannot be converted (" + SDL_GetError() + ")");
    }
    // SDL converts in place and may need len_mult times the input size on the way.
    std::vector<Uint8> bytes(static_cast<std::size_t>(length) * static_cast<std::size_t>(convert.len_mult));
    std::memcpy(bytes.data(), buffer, length);
    SDL_FreeWAV(buffer);
    convert.buf = bytes.data();
    convert.len = static_cast<int>(length);
    if (convert.needed != 0 && SDL_ConvertAudio(&convert) != 0) {
        throw ContentError(source.path + ": its samples could not be converted (" + SDL_GetError() + ")");
    }
    // Without a conversion the input length is the final one. 1000 bytes of 16-bit mono at the
    // target rate become 2000 bytes of floats, so 500 samples.
    const std::size_t count =
        static_cast<std::size_t>(convert.needed != 0 ? convert.len_cvt : convert.len) / sizeof(float);
    if (count == 0) throw ContentError(source.path + ": the sound holds no samples");
    std::vector<float> samples(count);
    std::memcpy(samples.data(), bytes.data(), count * sizeof(float));
    auto clip = std::make_unique<SoundClip>(std::move(samples));
    clip->SetName(source.path);
    return clip;
}

}  // namespace engine
