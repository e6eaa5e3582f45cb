# The build-time addresses, the author of the about row and the download size
# limit. Every value is a cache variable, so `cmake -DVANTREEL_NEWS_HOST=https://... `
# changes it; the paths and queries behind the hosts are fixed in the code. By
# default each host is its part of the sample site compiled into the program
# (sample-site/).
set(VANTREEL_NEWS_HOST "qrc:/sample-site/news" CACHE STRING
    "Forex news site: its RSS feed (first URL-box entry) and its calendar briefing")
set(VANTREEL_HOME_HOST "qrc:/sample-site/home" CACHE STRING
    "The program's home site: its events feed (second URL-box entry), shown as the home page")
set(VANTREEL_CALENDAR_HOST "qrc:/sample-site/broker" CACHE STRING
    "Forex broker whose economic-calendar page the GTF command imports")
set(VANTREEL_PORTAL_HOST "qrc:/sample-site/portal" CACHE STRING
    "Forex portal with upcoming events and the US and European newsletters")
set(VANTREEL_GLOBAL_CALENDAR_HOST "qrc:/sample-site/mg-finance" CACHE STRING
    "Forex news site with the global economic calendar (MG Finance)")
set(VANTREEL_FOREX_FACTORY_HOST "qrc:/sample-site/forexfactory" CACHE STRING
    "ForexFactory's economic calendar")
set(VANTREEL_BIZ_NEWS_HOST "qrc:/sample-site/biz-news" CACHE STRING
    "Business news portal (Yahoo Biz)")
set(VANTREEL_CHART_HOST "qrc:/sample-site/charts" CACHE STRING
    "Broker's free chart service (crude oil and gold charts)")
set(VANTREEL_RATES_HOST "qrc:/sample-site/rates" CACHE STRING
    "Forex strategy site with the interest-rate table")
# A whole address, not a host: the one live source by default. Tests set their own.
set(VANTREEL_WEEKLY_CALENDAR_URL "https://nfs.faireconomy.media/ff_calendar_thisweek.xml"
    CACHE STRING "Weekly economic calendar export that \"This week (Forex Factory)\" imports")
set(VANTREEL_AUTHOR_NAME "Vantreel developers" CACHE STRING "Author's name in the about row")
set(VANTREEL_AUTHOR_MAIL "vantreel@vantreel.example" CACHE STRING
    "Author's mail address in the about row")

set(VANTREEL_DOWNLOAD_LIMIT_MB 256 CACHE STRING
    "Largest feed or calendar page that is downloaded, in MB; a larger one fails as too large")
if(NOT VANTREEL_DOWNLOAD_LIMIT_MB MATCHES "^[1-9][0-9]*$")
    message(FATAL_ERROR "VANTREEL_DOWNLOAD_LIMIT_MB must be a whole number of MB above 0")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildSettings.h.in
               ${CMAKE_BINARY_DIR}/generated/BuildSettings.h @ONLY)
