/*
 * Binds analytics component classes to the text names by which content refers to them. The work is
 * a flat list of TypeRegistry::Register calls, one per class, with no branches and no state kept
 * here. In each entry the text equals the class name, and the class's own header is included above
 * because the call takes the class as a template argument. A new component therefore needs both an
 * include and an entry in the list.
 */
#include "framework/analytics/AnalyticsTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "framework/analytics/AdUsageAnalyticsProvider.h"
#include "framework/analytics/AdsAnalyticsDispatcher.h"
#include "framework/analytics/ApplicationSessionEventProvider.h"
#include "framework/analytics/AttributionAnalyticsListener.h"
#include "framework/analytics/CalendarDaysVisitedProvider.h"
#include "framework/analytics/CollectorDelivery.h"
#include "framework/analytics/CollectorDeliveryListener.h"
#include "framework/analytics/CommonAnalyticsParamHelper.h"
#include "framework/analytics/CrashAnalyticsListener.h"
#include "framework/analytics/DebugAdsManager.h"
#include "framework/analytics/DebugIAPManager.h"
#include "framework/analytics/EventDistributionProvider.h"
#include "framework/analytics/GenericAnalyticsDispatcher.h"
#include "framework/analytics/IAPAnalyticsDispatcher.h"
#include "framework/analytics/IAPUsageAnalyticsProvider.h"
#include "framework/analytics/InGameTimeProvider.h"
#include "framework/analytics/InLevelTimeProvider.h"
#include "framework/analytics/JsonLinesAnalyticsListener.h"
#include "framework/analytics/LevelAnalyticsDispatcher.h"
#include "framework/analytics/LevelWinInfoProvider.h"
#include "framework/analytics/MonetizationAnalyticsListener.h"
#include "framework/analytics/PellarAnalyticsListener.h"
#include "framework/analytics/PlacementDistributionCollecter.h"
#include "framework/analytics/ProductAnalyticsListener.h"
#include "framework/analytics/SessionAnalyticsDispatcher.h"
#include "framework/analytics/SessionDataProvider.h"
#include "framework/analytics/SessionExitProvider.h"
#include "framework/analytics/TimedSequenceProvider.h"
#include "framework/analytics/TotalPlayedSessionCounteProvider.h"
#include "framework/analytics/UserAnalyticsDispatcher.h"
#include "framework/analytics/UserDataProvider.h"

namespace TeskWorks::Analytics {

// Content that names one of these types depends on this having run first, since this is where the
// names are bound to the classes. The texts act as stored identifiers: renaming a class in C++
// does not change them, and changing a text breaks content that still uses the old one.
void RegisterAnalyticsTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::Register<ApplicationSessionEventProvider>("ApplicationSessionEventProvider");
    // The spelling "Counte" is part of the registered name, so content has to use it exactly as
    // written here.
    TypeRegistry::Register<TotalPlayedSessionCounteProvider>("TotalPlayedSessionCounteProvider");
    TypeRegistry::Register<InGameTimeProvider>("InGameTimeProvider");
    TypeRegistry::Register<InLevelTimeProvider>("InLevelTimeProvider");
    TypeRegistry::Register<LevelWinInfoProvider>("LevelWinInfoProvider");
    TypeRegistry::Register<CommonAnalyticsParamHelper>("CommonAnalyticsParamHelper");
    TypeRegistry::Register<UserDataProvider>("UserDataProvider");
    // AdsAnalyticsDispatcher takes its manager from DebugAdsManager::Instance(), not from an
    // authored field.
    TypeRegistry::Register<DebugAdsManager>("DebugAdsManager");
    TypeRegistry::Register<DebugIAPManager>("DebugIAPManager");
    TypeRegistry::Register<TimedSequenceProvider>("TimedSequenceProvider");
    // AdsAnalyticsDispatcher can be given this provider in content, and otherwise falls back to
    // its Instance().
    TypeRegistry::Register<EventDistributionProvider>("EventDistributionProvider");
    // As above, "Collecter" is the spelling content must match.
    TypeRegistry::Register<PlacementDistributionCollecter>("PlacementDistributionCollecter");
    TypeRegistry::Register<LevelAnalyticsDispatcher>("LevelAnalyticsDispatcher");
    TypeRegistry::Register<AdsAnalyticsDispatcher>("AdsAnalyticsDispatcher");
    TypeRegistry::Register<IAPAnalyticsDispatcher>("IAPAnalyticsDispatcher");
    TypeRegistry::Register<GenericAnalyticsDispatcher>("GenericAnalyticsDispatcher");
    TypeRegistry::Register<PellarAnalyticsListener>("PellarAnalyticsListener");
    TypeRegistry::Register<JsonLinesAnalyticsListener>("JsonLinesAnalyticsListener");
    // CollectorDelivery and CollectorDeliveryListener are separate classes with separate entries,
    // although one name begins with the other.
    TypeRegistry::Register<CollectorDelivery>("CollectorDelivery");
    TypeRegistry::Register<CollectorDeliveryListener>("CollectorDeliveryListener");
    TypeRegistry::Register<AttributionAnalyticsListener>("AttributionAnalyticsListener");
    TypeRegistry::Register<ProductAnalyticsListener>("ProductAnalyticsListener");
    TypeRegistry::Register<MonetizationAnalyticsListener>("MonetizationAnalyticsListener");
    TypeRegistry::Register<CrashAnalyticsListener>("CrashAnalyticsListener");
    TypeRegistry::Register<SessionDataProvider>("SessionDataProvider");
    TypeRegistry::Register<SessionAnalyticsDispatcher>("SessionAnalyticsDispatcher");
    TypeRegistry::Register<SessionExitProvider>("SessionExitProvider");
    TypeRegistry::Register<AdUsageAnalyticsProvider>("AdUsageAnalyticsProvider");
    TypeRegistry::Register<IAPUsageAnalyticsProvider>("IAPUsageAnalyticsProvider");
    TypeRegistry::Register<CalendarDaysVisitedProvider>("CalendarDaysVisitedProvider");
    TypeRegistry::Register<UserAnalyticsDispatcher>("UserAnalyticsDispatcher");
}

}  // namespace TeskWorks::Analytics
