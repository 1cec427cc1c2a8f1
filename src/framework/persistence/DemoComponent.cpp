/*
 * Declares to the reflection object which fields are persisted and which are merely listed, and
 * exposes the two demo calls, which forward to the base class's Save and Load.
 */
#include "framework/persistence/DemoComponent.h"

namespace TeskWorks::Serialization {

void DemoComponent::SaveDemo()
{
    Save(true);
}

void DemoComponent::LoadDemo()
{
    Load();
}

void DemoComponent::ReflectFields(engine::Fields& f)
{
    f.Persisted("_floatFiled", _floatFiled)
        .Persisted("_intFiled", _intFiled)
        .Persisted("_stringFiled", _stringFiled)
        .Persisted("_vectorsArrayFiled", _vectorsArrayFiled)
        .Persisted("_colorsListFiled", _colorsListFiled);
    f("_notSerializableField", _notSerializableField);
    // The lambdas hold this, so they must not run after the component is destroyed.
    f.Method("SaveDemo", [this] { SaveDemo(); });
    f.Method("LoadDemo", [this] { LoadDemo(); });
}

}  // namespace TeskWorks::Serialization
