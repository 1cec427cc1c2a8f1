#pragma once
// Registers the analytics components under their names for content files.

namespace TeskWorks::Analytics {

void RegisterAnalyticsTypes();

}  // namespace TeskWorks::Analytics
