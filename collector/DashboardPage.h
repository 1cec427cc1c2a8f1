#pragma once
// DashboardPage: the dashboard's page (dashboard.html, built into the program).

namespace collector {

const char* DashboardPageHtml();

}  // namespace collector
