#pragma once
// LayerMatrix: which of the 32 object layers touch which, for one physics world.
//
// The matrix is symmetric: Set(a, b, ...) also sets (b, a). A new matrix lets every layer
// touch every layer. Layers outside 0–31 are refused with std::out_of_range.

#include <array>
#include <cstdint>

namespace engine {

class LayerMatrix {
public:
    static constexpr int kLayerCount = 32;

    // Every layer touches every layer.
    LayerMatrix();

    // Whether objects on layers a and b touch (collide, or overlap as triggers).
    bool Collides(int a, int b) const { return (_rows[Index(a)] >> Index(b) & 1u) != 0; }
    // Sets (a, b) and (b, a).
    void Set(int a, int b, bool collide);
    // The layers that touch `layer`, as a bit mask (bit n = layer n).
    std::uint32_t Row(int layer) const { return _rows[Index(layer)]; }
    // Lets every layer touch every layer.
    void SetAll(bool collide);

    bool operator==(const LayerMatrix& other) const = default;

private:
    static int Index(int layer)
    {
        if (layer < 0 || layer >= kLayerCount) OutOfRange(layer);
        return layer;
    }
    [[noreturn]] static void OutOfRange(int layer);
    std::array<std::uint32_t, kLayerCount> _rows{};
};

// A mask with every layer set.
inline constexpr int kAllLayers = -1;
// The default mask of ray casts: every layer but Ignore_Raycast (2).
inline constexpr int kDefaultRaycastLayers = ~(1 << 2);

}  // namespace engine
