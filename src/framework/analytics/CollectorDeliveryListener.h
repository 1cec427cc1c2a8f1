#pragma once
// CollectorDeliveryListener: the listener of every contract that hands each event and
// user-data update to CollectorDelivery, as the same record analytics.jsonl holds. Place
// one under every dispatcher whose events the collector should get, before the
// JsonLinesAnalyticsListener there: a record is queued before it is written to the file,
// so a game killed between the two has it in the queue rather than only in the file.

#include "framework/analytics/EveryEventListener.h"

namespace TeskWorks::Analytics {

class CollectorDeliveryListener : public EveryEventListener {
public:
    void OnUserDataIntUpdated(const std::string& key, int value) override;
    void OnUserDataFloatUpdated(const std::string& key, float value) override;
    void OnUserDataBoolUpdated(const std::string& key, bool value) override;
    void OnUserDataStringUpdated(const std::string& key, const std::string& value) override;

protected:
    void OnAnyEvent(const AnalyticsEventData& eventData, bool) override { Deliver(eventData); }

private:
    static void Deliver(const AnalyticsEventData& eventData);
};

}  // namespace TeskWorks::Analytics
