/*
 * Turns each analytics event and user-data update into a JSON record and passes it to the static
 * CollectorDelivery::Enqueue. The records come from JsonLinesAnalyticsListener's own builders, so
 * a change to those changes what is sent here too.
 */
#include "framework/analytics/CollectorDeliveryListener.h"

#include "engine/scene/FieldCodec.h"
#include "framework/analytics/CollectorDelivery.h"
#include "framework/analytics/JsonLinesAnalyticsListener.h"

namespace TeskWorks::Analytics {

void CollectorDeliveryListener::Deliver(const AnalyticsEventData& eventData)
{
    CollectorDelivery::Enqueue(JsonLinesAnalyticsListener::EventRecord(eventData));
}

void CollectorDeliveryListener::OnUserDataIntUpdated(const std::string& key, int value)
{
    CollectorDelivery::Enqueue(JsonLinesAnalyticsListener::UserRecord(key, value));
}
void CollectorDeliveryListener::OnUserDataFloatUpdated(const std::string& key, float value)
{
    // The float passes through engine::WriteFloat first, while int, bool and string values go to
    // the builder unchanged.
    CollectorDelivery::Enqueue(JsonLinesAnalyticsListener::UserRecord(key, engine::WriteFloat(value)));
}
void CollectorDeliveryListener::OnUserDataBoolUpdated(const std::string& key, bool value)
{
    CollectorDelivery::Enqueue(JsonLinesAnalyticsListener::UserRecord(key, value));
}
void CollectorDeliveryListener::OnUserDataStringUpdated(const std::string& key, const std::string& value)
{
    CollectorDelivery::Enqueue(JsonLinesAnalyticsListener::UserRecord(key, value));
}

}  // namespace TeskWorks::Analytics
