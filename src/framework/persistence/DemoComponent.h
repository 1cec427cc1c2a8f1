#pragma once
// DemoComponent: the worked example of a serializable component. Five fields persist,
// in this order: "_floatFiled", "_intFiled", "_stringFiled", "_vectorsArrayFiled",
// "_colorsListFiled"; "_notSerializableField" does not.

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "framework/persistence/SerializableComponent.h"

#include <optional>
#include <string>
#include <vector>

namespace TeskWorks::Serialization {

class DemoComponent : public SerializableComponent<> {
public:
    // Save(true): writes the state and flushes the store.
    void SaveDemo();
    // Load(): restores the state.
    void LoadDemo();

protected:
    void ReflectFields(engine::Fields& f) override;

private:
    float _floatFiled = 0.0f;
    int _intFiled = 0;
    std::optional<std::string> _stringFiled = std::string("Default Value");
    std::vector<engine::Vector3> _vectorsArrayFiled;
    std::vector<engine::Color> _colorsListFiled;
    std::string _notSerializableField = "Default Value";
};

}  // namespace TeskWorks::Serialization
