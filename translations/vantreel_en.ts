<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="cs">
<context>
    <name>std</name>
    <message>
        <source>XML text too long</source>
        <translation>XML text too long</translation>
    </message>
</context>
<context>
    <name>vantreel</name>
    <message>
        <source>GMT−5 (fixed)</source>
        <translation>GMT−5 (fixed)</translation>
    </message>
    <message>
        <source>New York (EST/EDT)</source>
        <translation>New York (EST/EDT)</translation>
    </message>
    <message>
        <source>New York close (New York + 7 h)</source>
        <translation>New York close (New York + 7 h)</translation>
    </message>
    <message>
        <source>Eastern Europe (EET/EEST)</source>
        <translation>Eastern Europe (EET/EEST)</translation>
    </message>
    <message>
        <source>GMT</source>
        <translation>GMT</translation>
    </message>
    <message>
        <source>Local time (%1)</source>
        <translation>Local time (%1)</translation>
    </message>
    <message>
        <source>Datum: %1-%2-%3</source>
        <translation>Date: %1-%2-%3</translation>
    </message>
    <message>
        <source>High impact</source>
        <translation>High impact</translation>
    </message>
    <message>
        <source>Medium impact</source>
        <translation>Medium impact</translation>
    </message>
    <message>
        <source>Low impact</source>
        <translation>Low impact</translation>
    </message>
    <message>
        <source>Holiday</source>
        <translation>Holiday</translation>
    </message>
    <message>
        <source>Cannot read file %1</source>
        <translation>Cannot read file %1</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>Host not found</source>
        <translation>Host not found</translation>
    </message>
    <message>
        <source>Connection refused</source>
        <translation>Connection refused</translation>
    </message>
    <message>
        <source>No data for %1 s</source>
        <translation>No data for %1 s</translation>
    </message>
    <message>
        <source>Redirect from https to http refused</source>
        <translation>Redirect from https to http refused</translation>
    </message>
    <message>
        <source>Too many redirects</source>
        <translation>Too many redirects</translation>
    </message>
    <message>
        <source>Empty answer (%1)</source>
        <translation>Empty answer (%1)</translation>
    </message>
    <message>
        <source>Too large (over %1)</source>
        <translation>Too large (over %1)</translation>
    </message>
    <message>
        <source>Not a supported address</source>
        <translation>Not a supported address</translation>
    </message>
    <message>
        <source>Cannot create file %1</source>
        <translation>Cannot create file %1</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>no notification service is running</source>
        <translation>no notification service is running</translation>
    </message>
    <message>
        <source>the notification service did not answer</source>
        <translation>the notification service did not answer</translation>
    </message>
    <message>
        <source>the session bus is not reachable</source>
        <translation>the session bus is not reachable</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Cannot open file %1</translation>
    </message>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>List index out of bounds (%1)</translation>
    </message>
    <message>
        <source>Unknown character set: %1</source>
        <translation>Unknown character set: %1</translation>
    </message>
    <message>
        <source>%1 on line %2</source>
        <translation>%1 on line %2</translation>
    </message>
    <message>
        <source>Stream read error</source>
        <translation>Stream read error</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>Stream write error</translation>
    </message>
    <message>
        <source>Not an RSS or Atom feed: the document has no root element.</source>
        <translation>Not an RSS or Atom feed: the document has no root element.</translation>
    </message>
    <message>
        <source>Not an RSS or Atom feed: the document&apos;s root element is &lt;%1&gt;.</source>
        <translation>Not an RSS or Atom feed: the document&apos;s root element is &lt;%1&gt;.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; is not a valid integer value</translation>
    </message>
    <message>
        <source>Not a weekly calendar export: the document has no root element.</source>
        <translation>Not a weekly calendar export: the document has no root element.</translation>
    </message>
    <message>
        <source>Not a weekly calendar export: the document&apos;s root element is &lt;%1&gt;.</source>
        <translation>Not a weekly calendar export: the document&apos;s root element is &lt;%1&gt;.</translation>
    </message>
    <message>
        <source>* Times are listed GMT.</source>
        <translation>* Times are listed in GMT.</translation>
    </message>
    <message>
        <source>* Times are listed GMT. 1 event without a valid date is not listed.</source>
        <translation>* Times are listed in GMT. 1 event without a valid date is not listed.</translation>
    </message>
    <message>
        <source>%1 d %2 h %3 min</source>
        <translation>%1 d %2 h %3 min</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>High</source>
        <translation>High</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>No upcoming event</source>
        <translation>No upcoming event</translation>
    </message>
    <message>
        <source>Next: %1 GMT %2 %3 in %4</source>
        <translation>Next: %1 GMT %2 %3 in %4</translation>
    </message>
    <message>
        <source>Next: %1 GMT %2 %3 (%4) in %5</source>
        <translation>Next: %1 GMT %2 %3 (%4) in %5</translation>
    </message>
    <message>
        <source>%1: high impact in %2 min (late)</source>
        <translation>%1: high impact in %2 min (late)</translation>
    </message>
    <message>
        <source>%1: medium impact in %2 min (late)</source>
        <translation>%1: medium impact in %2 min (late)</translation>
    </message>
    <message>
        <source>%1: high impact in %2 min</source>
        <translation>%1: high impact in %2 min</translation>
    </message>
    <message>
        <source>%1: medium impact in %2 min</source>
        <translation>%1: medium impact in %2 min</translation>
    </message>
    <message>
        <source>%1 GMT (%2 local)
%3
Forecast: %4, previous: %5</source>
        <translation>%1 GMT (%2 local)
%3
Forecast: %4, previous: %5</translation>
    </message>
    <message>
        <source>The time zone of the chart time &quot;%1&quot; cannot be read.</source>
        <translation>The time zone of the chart time &quot;%1&quot; cannot be read.</translation>
    </message>
    <message>
        <source>Enter the feed&apos;s address.</source>
        <translation>Enter the feed&apos;s address.</translation>
    </message>
    <message>
        <source>A feed&apos;s address is an http or https address or a local file: %1</source>
        <translation>A feed&apos;s address is an http or https address or a local file: %1</translation>
    </message>
    <message>
        <source>Not an OPML file: the document&apos;s root element is &lt;%1&gt;.</source>
        <translation>Not an OPML file: the document&apos;s root element is &lt;%1&gt;.</translation>
    </message>
    <message>
        <source>The OPML file lists no feed.</source>
        <translation>The OPML file lists no feed.</translation>
    </message>
    <message>
        <source>The file is too large for a feed list (over %1 MB).</source>
        <translation>The file is too large for a feed list (over %1 MB).</translation>
    </message>
    <message>
        <source>not a request: %1</source>
        <translation>not a request: %1</translation>
    </message>
    <message>
        <source>the runtime folder %1 is not this user&apos;s own, closed to others</source>
        <translation>the runtime folder %1 is not this user&apos;s own, closed to others</translation>
    </message>
    <message>
        <source>Not a regular file but a named pipe</source>
        <translation>Not a regular file but a named pipe</translation>
    </message>
    <message>
        <source>Not a regular file but a device</source>
        <translation>Not a regular file but a device</translation>
    </message>
    <message>
        <source>Not a regular file but a folder</source>
        <translation>Not a regular file but a folder</translation>
    </message>
    <message>
        <source>Not a regular file but a socket</source>
        <translation>Not a regular file but a socket</translation>
    </message>
    <message>
        <source>Compressed answer too large</source>
        <translation>Compressed answer too large</translation>
    </message>
    <message>
        <source>Cannot create file %1: %2</source>
        <translation>Cannot create file %1: %2</translation>
    </message>
    <message>
        <source>Cannot write file %1: %2</source>
        <translation>Cannot write file %1: %2</translation>
    </message>
    <message>
        <source>Cannot create folder %1</source>
        <translation>Cannot create folder %1</translation>
    </message>
    <message>
        <source>Cannot write file %1 (%2)</source>
        <translation>Cannot write file %1 (%2)</translation>
    </message>
    <message>
        <source>* Times are listed GMT. %1 events without a valid date are not listed.</source>
        <translation>* Times are listed in GMT. %1 events without a valid date are not listed.</translation>
    </message>
    <message>
        <source>Refused by the server (HTTP %1)</source>
        <translation>Refused by the server (HTTP %1)</translation>
    </message>
    <message>
        <source>Incomplete weekly calendar export</source>
        <translation>Incomplete weekly calendar export</translation>
    </message>
    <message>
        <source>Not a weekly calendar export (an empty answer)</source>
        <translation>Not a weekly calendar export (an empty answer)</translation>
    </message>
    <message>
        <source>Not a weekly calendar export (an HTML page)</source>
        <translation>Not a weekly calendar export (an HTML page)</translation>
    </message>
    <message>
        <source>Not a weekly calendar export (no root element)</source>
        <translation>Not a weekly calendar export (no root element)</translation>
    </message>
    <message>
        <source>Not a weekly calendar export (the root element &lt;%1&gt;)</source>
        <translation>Not a weekly calendar export (the root element &lt;%1&gt;)</translation>
    </message>
    <message>
        <source>Offline (%1)</source>
        <translation>Offline (%1)</translation>
    </message>
    <message>
        <source>Within %1 min of %2 %3, %4 GMT</source>
        <translation>Within %1 min of %2 %3, %4 GMT</translation>
    </message>
    <message>
        <source>Within %1 min of %2 %3 (%4), %5 GMT</source>
        <translation>Within %1 min of %2 %3 (%4), %5 GMT</translation>
    </message>
    <message>
        <source>Next: %1 %2 %3 %4 in %5</source>
        <extracomment>%1 the local time, %2 the local zone&apos;s name (&quot;JST&quot;), %3 the currency, %4 the title</extracomment>
        <translation>Next: %1 %2 %3 %4 in %5</translation>
    </message>
    <message>
        <source>Next: %1 %2 %3 %4 (%5) in %6</source>
        <extracomment>%1 the local time, %2 the local zone&apos;s name (&quot;JST&quot;), %3 the currency, %4 the title, %5 the impact</extracomment>
        <translation>Next: %1 %2 %3 %4 (%5) in %6</translation>
    </message>
    <message>
        <source>Server refused</source>
        <translation>Server refused</translation>
    </message>
</context>
<context>
    <name>vantreel::DayStrip</name>
    <message>
        <source>Day at a glance</source>
        <translation>Day at a glance</translation>
    </message>
    <message>
        <source>24 hours of the chosen day in GMT, one tick per event</source>
        <translation>24 hours of the chosen day in GMT, one tick per event</translation>
    </message>
    <message>
        <source>24 hours of the chosen day in local time, one tick per event</source>
        <translation>24 hours of the chosen day in local time, one tick per event</translation>
    </message>
    <message>
        <source>(1 headline)</source>
        <translation>(1 headline)</translation>
    </message>
    <message>
        <source>(%1 headlines)</source>
        <translation>(%1 headlines)</translation>
    </message>
    <message>
        <source>24 hours of the chosen day in local time, %1 to %2, one tick per event</source>
        <translation>24 hours of the chosen day in local time, %1 to %2, one tick per event</translation>
    </message>
</context>
<context>
    <name>vantreel::DownloadIndicator</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Download progress</source>
        <translation>Download progress</translation>
    </message>
    <message>
        <source>Stop the download (Esc)</source>
        <translation>Stop the download (Esc)</translation>
    </message>
</context>
<context>
    <name>vantreel::EventDate</name>
    <message>
        <source>&apos;%1&apos; is not a valid date</source>
        <translation>&apos;%1&apos; is not a valid date</translation>
    </message>
</context>
<context>
    <name>vantreel::FeedsDialog</name>
    <message>
        <source>Feeds</source>
        <translation>Feeds</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Your feeds</source>
        <translation>Your feeds</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation>&amp;Up</translation>
    </message>
    <message>
        <source>&amp;Down</source>
        <translation>&amp;Down</translation>
    </message>
    <message>
        <source>&amp;Import OPML…</source>
        <translation>&amp;Import OPML…</translation>
    </message>
    <message>
        <source>E&amp;xport OPML…</source>
        <translation>E&amp;xport OPML…</translation>
    </message>
    <message>
        <source>the feed&apos;s own title</source>
        <translation>the feed&apos;s own title</translation>
    </message>
    <message>
        <source>https://… or a local file</source>
        <translation>https://… or a local file</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>Add&amp;ress:</source>
        <translation>Add&amp;ress:</translation>
    </message>
    <message>
        <source> min</source>
        <translation> min</translation>
    </message>
    <message>
        <source>Fetch the shown feed again &amp;every:</source>
        <translation>Fetch the shown feed again &amp;every:</translation>
    </message>
    <message>
        <source>Import feeds</source>
        <translation>Import feeds</translation>
    </message>
    <message>
        <source>OPML files (*.opml *.xml);;All files (*)</source>
        <translation>OPML files (*.opml *.xml);;All files (*)</translation>
    </message>
    <message>
        <source>Export feeds</source>
        <translation>Export feeds</translation>
    </message>
    <message>
        <source>OPML files (*.opml)</source>
        <translation>OPML files (*.opml)</translation>
    </message>
    <message>
        <source>The feed is listed already: %1</source>
        <translation>The feed is listed already: %1</translation>
    </message>
    <message>
        <source>%1 cannot be added: %2</source>
        <translation>%1 cannot be added: %2</translation>
    </message>
    <message>
        <source>Added: %1</source>
        <translation>Added: %1</translation>
    </message>
    <message>
        <source>Nothing imported: %1</source>
        <translation>Nothing imported: %1</translation>
    </message>
    <message>
        <source>Nothing imported: every feed of the file is listed already or has no address a feed can have.</source>
        <translation>Nothing imported: every feed of the file is listed already or has no address a feed can have.</translation>
    </message>
    <message>
        <source>Feeds imported: %1.</source>
        <translation>Feeds imported: %1.</translation>
    </message>
    <message>
        <source>Feeds imported: %1; skipped: %2.</source>
        <translation>Feeds imported: %1; skipped: %2.</translation>
    </message>
    <message>
        <source>The feeds could not be exported: %1</source>
        <translation>The feeds could not be exported: %1</translation>
    </message>
    <message>
        <source>Feeds exported: %1.</source>
        <translation>Feeds exported: %1.</translation>
    </message>
    <message>
        <source>&amp;Watched words and phrases:</source>
        <translation>&amp;Watched words and phrases:</translation>
    </message>
    <message>
        <source>ECB, Non-Farm, …</source>
        <translation>ECB, Non-Farm, …</translation>
    </message>
    <message>
        <source>New watched word</source>
        <translation>New watched word</translation>
    </message>
    <message>
        <source>Add &amp;word</source>
        <translation>Add &amp;word</translation>
    </message>
    <message>
        <source>Remove w&amp;ord</source>
        <translation>Remove w&amp;ord</translation>
    </message>
    <message>
        <source>&amp;Notify on the desktop of new headlines with a watched word</source>
        <translation>&amp;Notify on the desktop of new headlines with a watched word</translation>
    </message>
    <message>
        <source>The word is watched already: %1</source>
        <translation>The word is watched already: %1</translation>
    </message>
</context>
<context>
    <name>vantreel::SettingsFile</name>
    <message>
        <source>The settings file %1 cannot be read; the defaults are used.</source>
        <translation>The settings file %1 cannot be read; the defaults are used.</translation>
    </message>
    <message>
        <source>The settings file %1 is not an INI file; the defaults are used.</source>
        <translation>The settings file %1 is not an INI file; the defaults are used.</translation>
    </message>
    <message>
        <source>The settings cannot be saved: the folder %1 cannot be made.</source>
        <translation>The settings cannot be saved: the folder %1 cannot be made.</translation>
    </message>
    <message>
        <source>The settings cannot be saved: %1</source>
        <translation>The settings cannot be saved: %1</translation>
    </message>
    <message>
        <source>The settings cannot be saved to %1.</source>
        <translation>The settings cannot be saved to %1.</translation>
    </message>
</context>
<context>
    <name>vantreel::TForm1</name>
    <message>
        <source>Vantreel  </source>
        <translation>Vantreel  </translation>
    </message>
    <message>
        <source>URL adresa RRS kanálu:</source>
        <translation>RSS feed address:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Select pair</source>
        <translation>Select pair</translation>
    </message>
    <message>
        <source>Select date for events</source>
        <translation>Select date for events</translation>
    </message>
    <message>
        <source>Home page: </source>
        <translation>Home page: </translation>
    </message>
    <message>
        <source>Titulek</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Popis</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Data1</source>
        <translation>Data1</translation>
    </message>
    <message>
        <source>Data2</source>
        <translation>Data2</translation>
    </message>
    <message>
        <source>Address of the news feed to load</source>
        <translation>Address of the news feed to load</translation>
    </message>
    <message>
        <source>Load the news feed into the main list</source>
        <translation>Load the news feed into the main list</translation>
    </message>
    <message>
        <source>Currency pair of the events</source>
        <translation>Currency pair of the events</translation>
    </message>
    <message>
        <source>Day of the events</source>
        <translation>Day of the events</translation>
    </message>
    <message>
        <source>Local date</source>
        <translation>Local date</translation>
    </message>
    <message>
        <source>Time in Central Europe, at Greenwich and in New York</source>
        <translation>Time in Central Europe, at Greenwich and in New York</translation>
    </message>
    <message>
        <source>Main list</source>
        <translation>Main list</translation>
    </message>
    <message>
        <source>News entries or calendar events; Enter opens a row&apos;s link</source>
        <translation>News entries or calendar events; Enter opens a row&apos;s link</translation>
    </message>
    <message>
        <source>Status of the last command</source>
        <translation>Status of the last command</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>Main menu</translation>
    </message>
    <message>
        <source>Feed and event choices</source>
        <translation>Feed and event choices</translation>
    </message>
    <message>
        <source>Moved event date</source>
        <translation>Moved event date</translation>
    </message>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Autor:</source>
        <translation>Author:</translation>
    </message>
    <message>
        <source>Download cancelled.</source>
        <translation>Download cancelled.</translation>
    </message>
    <message>
        <source>Chyba připojení!!</source>
        <translation>Connection error</translation>
    </message>
    <message>
        <source>Soubor chybně uložen!</source>
        <translation>The downloaded file was not saved.</translation>
    </message>
    <message>
        <source>* Times are listed GTM.</source>
        <translation>* Times are listed in GMT.</translation>
    </message>
    <message>
        <source>Not a web link: </source>
        <translation>Not a web link: </translation>
    </message>
    <message>
        <source>&amp;Economic calendar</source>
        <translation>&amp;Economic calendar</translation>
    </message>
    <message>
        <source>&amp;GTF</source>
        <translation>&amp;GTF</translation>
    </message>
    <message>
        <source>&amp;This week (Forex Factory)</source>
        <translation>&amp;This week (Forex Factory)</translation>
    </message>
    <message>
        <source>&amp;US economic events</source>
        <translation>&amp;US economic events</translation>
    </message>
    <message>
        <source>U&amp;pcoming events</source>
        <translation>U&amp;pcoming events</translation>
    </message>
    <message>
        <source>&amp;MG Finance</source>
        <translation>&amp;MG Finance</translation>
    </message>
    <message>
        <source>&amp;ForexFactory</source>
        <translation>&amp;ForexFactory</translation>
    </message>
    <message>
        <source>&amp;Indicator panel</source>
        <translation>&amp;Indicator panel</translation>
    </message>
    <message>
        <source>Economic &amp;indicators</source>
        <translation>Economic &amp;indicators</translation>
    </message>
    <message>
        <source>&amp;US - analysys</source>
        <translation>&amp;US - analysis</translation>
    </message>
    <message>
        <source>&amp;E 12 - analysys</source>
        <translation>&amp;E 12 - analysis</translation>
    </message>
    <message>
        <source>&amp;Crude Oil Chart</source>
        <translation>&amp;Crude Oil Chart</translation>
    </message>
    <message>
        <source>&amp;Gold Chart</source>
        <translation>&amp;Gold Chart</translation>
    </message>
    <message>
        <source>&amp;Interest rates</source>
        <translation>&amp;Interest rates</translation>
    </message>
    <message>
        <source>&amp;Create *.vtscr (calendar events)</source>
        <translation>&amp;Create *.vtscr (calendar events)</translation>
    </message>
    <message>
        <source>&amp;News</source>
        <translation>&amp;News</translation>
    </message>
    <message>
        <source>&amp;Yahoo Biz</source>
        <translation>&amp;Yahoo Biz</translation>
    </message>
    <message>
        <source>%1 (left out: %2)</source>
        <translation>%1 (left out: %2)</translation>
    </message>
    <message>
        <source>No web browser could be started for %1</source>
        <translation>No web browser could be started for %1</translation>
    </message>
    <message>
        <source>No calendar imported yet</source>
        <translation>No calendar imported yet</translation>
    </message>
    <message>
        <source>No events for %1 on %2</source>
        <translation>No events for %1 on %2</translation>
    </message>
    <message>
        <source>Calendar filters</source>
        <translation>Calendar filters</translation>
    </message>
    <message>
        <source>Impact:</source>
        <translation>Impact:</translation>
    </message>
    <message>
        <source>Show or hide the events of this impact</source>
        <translation>Show or hide the events of this impact</translation>
    </message>
    <message>
        <source>Currencies</source>
        <translation>Currencies</translation>
    </message>
    <message>
        <source>Currencies of the events shown</source>
        <translation>Currencies of the events shown</translation>
    </message>
    <message>
        <source>&amp;Alerts</source>
        <translation>&amp;Alerts</translation>
    </message>
    <message>
        <source>Alerts &amp;on</source>
        <translation>Alerts &amp;on</translation>
    </message>
    <message>
        <source>&amp;%1 minutes before</source>
        <translation>&amp;%1 minutes before</translation>
    </message>
    <message>
        <source>&amp;Medium impact too</source>
        <translation>&amp;Medium impact too</translation>
    </message>
    <message>
        <source>Time&amp;s in</source>
        <translation>Time&amp;s in</translation>
    </message>
    <message>
        <source>&amp;GMT</source>
        <translation>&amp;GMT</translation>
    </message>
    <message>
        <source>&amp;local time</source>
        <translation>&amp;local time</translation>
    </message>
    <message>
        <source>Alerts cannot be shown on the desktop: %1.</source>
        <translation>Alerts cannot be shown on the desktop: %1.</translation>
    </message>
    <message>
        <source>* Times are listed in local time (%1).</source>
        <translation>* Times are listed in local time (%1).</translation>
    </message>
    <message>
        <source>&amp;Feeds…</source>
        <translation>&amp;Feeds…</translation>
    </message>
    <message>
        <source>Added to the feeds: %1</source>
        <translation>Added to the feeds: %1</translation>
    </message>
    <message>
        <source>Add “%1” to the feeds</source>
        <translation>Add “%1” to the feeds</translation>
    </message>
    <message>
        <source>E&amp;xport to calendar (.ics)…</source>
        <translation>E&amp;xport to calendar (.ics)…</translation>
    </message>
    <message>
        <source>Export to calendar</source>
        <translation>Export to calendar</translation>
    </message>
    <message>
        <source>iCalendar files (*.ics)</source>
        <translation>iCalendar files (*.ics)</translation>
    </message>
    <message>
        <source>Cannot export the calendar to %1: %2</source>
        <translation>Cannot export the calendar to %1: %2</translation>
    </message>
    <message>
        <source>1 event exported to %1.</source>
        <translation>1 event exported to %1.</translation>
    </message>
    <message>
        <source>%1 events exported to %2.</source>
        <translation>%1 events exported to %2.</translation>
    </message>
    <message>
        <source>%1 new</source>
        <translation>%1 new</translation>
    </message>
    <message>
        <source>%1 – %2</source>
        <translation>%1 – %2</translation>
    </message>
    <message>
        <source>The feed could not be refreshed: %1</source>
        <translation>The feed could not be refreshed: %1</translation>
    </message>
    <message>
        <source>The calendar shown is last week&apos;s.</source>
        <translation>The calendar shown is last week&apos;s.</translation>
    </message>
    <message>
        <source>%1, next try %2</source>
        <translation>%1, next try %2</translation>
    </message>
    <message>
        <source>%1; showing the copy of %2.</source>
        <translation>%1; showing the copy of %2.</translation>
    </message>
    <message>
        <source>%1.</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source>The back-off could not be kept: %1.</source>
        <translation>The back-off could not be kept: %1.</translation>
    </message>
    <message>
        <source>%1 Fetched %2.</source>
        <translation>%1 Fetched %2.</translation>
    </message>
    <message>
        <source>The copy could not be kept (%1); the previous copy stays.</source>
        <translation>The copy could not be kept (%1); the previous copy stays.</translation>
    </message>
</context>
<context>
    <name>vantreel::TForm2</name>
    <message>
        <source>Economic event panel - in GTM times</source>
        <translation>Economic event panel - in GMT times</translation>
    </message>
    <message>
        <source>Indicator list</source>
        <translation>Indicator list</translation>
    </message>
    <message>
        <source>Events of the chosen day and pair, times in GMT</source>
        <translation>Events of the chosen day and pair, times in GMT</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Pair</source>
        <translation>Pair</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Forecast</source>
        <translation>Forecast</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Forecast: %1</source>
        <translation>Forecast: %1</translation>
    </message>
    <message>
        <source>Previous: %1</source>
        <translation>Previous: %1</translation>
    </message>
    <message>
        <source>Economic event panel - in local times</source>
        <translation>Economic event panel - in local times</translation>
    </message>
    <message>
        <source>Headlines</source>
        <translation>Headlines</translation>
    </message>
    <message>
        <source>Events of the chosen day and pair, times in local time</source>
        <translation>Events of the chosen day and pair, times in local time</translation>
    </message>
</context>
<context>
    <name>vantreel::TForm3</name>
    <message>
        <source>Economic event panel</source>
        <translation>Economic event panel</translation>
    </message>
    <message>
        <source>Script</source>
        <translation>Script</translation>
    </message>
    <message>
        <source>Chart script of the chosen events, to copy</source>
        <translation>Chart script of the chosen events, to copy</translation>
    </message>
    <message>
        <source>Time zone of the chart the script marks its events in</source>
        <translation>Time zone of the chart the script marks its events in</translation>
    </message>
    <message>
        <source>Chart time</source>
        <translation>Chart time</translation>
    </message>
</context>
<context>
    <name>vantreel::TForm4</name>
    <message>
        <source>Chart</source>
        <translation>Chart</translation>
    </message>
</context>
<context>
    <name>vantreel::TForm5</name>
    <message>
        <source>US Economic events</source>
        <translation>US Economic events</translation>
    </message>
    <message>
        <source>Browser menu</source>
        <translation>Browser menu</translation>
    </message>
    <message>
        <source>&lt; &amp;Back &lt;</source>
        <translation>&lt; &amp;Back &lt;</translation>
    </message>
    <message>
        <source>&gt; &amp;Forward &gt;</source>
        <translation>&gt; &amp;Forward &gt;</translation>
    </message>
</context>
<context>
    <name>vantreel::TWebBrowser</name>
    <message>
        <source>There is no earlier page to go back to.</source>
        <translation>There is no earlier page to go back to.</translation>
    </message>
    <message>
        <source>There is no later page to go forward to.</source>
        <translation>There is no later page to go forward to.</translation>
    </message>
</context>
<context>
    <name>vantreel::TXMLTokenizer</name>
    <message>
        <source>Line too long</source>
        <translation>Line too long</translation>
    </message>
</context>
<context>
    <name>vantreel::WebViewer</name>
    <message>
        <source>it stopped unexpectedly</source>
        <translation>it stopped unexpectedly</translation>
    </message>
    <message>
        <source>it ended with exit code %1</source>
        <translation>it ended with exit code %1</translation>
    </message>
    <message>
        <source>it did not answer within %1 seconds</source>
        <translation>it did not answer within %1 seconds</translation>
    </message>
    <message>
        <source>it closed its connection</source>
        <translation>it closed its connection</translation>
    </message>
    <message>
        <source>The web page viewer cannot be started: %1.</source>
        <translation>The web page viewer cannot be started: %1.</translation>
    </message>
</context>
<context>
    <name>vantreel::WebWindows</name>
    <message>
        <source>not a request to show a page</source>
        <translation>not a request to show a page</translation>
    </message>
    <message>
        <source>there is no window %1</source>
        <translation>there is no window %1</translation>
    </message>
</context>
</TS>
