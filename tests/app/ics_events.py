#!/usr/bin/env python3
"""Prints each VEVENT of an iCalendar file as Python's icalendar reads it, one line each:
UID, start (UTC date-time or date), duration in seconds, summary, description (line breaks
as \\n) and the first alarm's trigger in seconds (empty without one), tab-separated."""
import datetime
import sys

from icalendar import Calendar


def start_of(event):
    start = event.decoded("DTSTART")
    if isinstance(start, datetime.datetime):
        return start.astimezone(datetime.timezone.utc).strftime("%Y%m%dT%H%M%SZ")
    return start.strftime("%Y%m%d")


def main():
    with open(sys.argv[1], "rb") as file:
        calendar = Calendar.from_ical(file.read())
    for event in calendar.walk("VEVENT"):
        alarms = [int(alarm.decoded("TRIGGER").total_seconds()) for alarm in event.walk("VALARM")]
        print("\t".join([
            str(event["UID"]),
            start_of(event),
            str(int(event.decoded("DURATION").total_seconds())),
            str(event["SUMMARY"]),
            str(event["DESCRIPTION"]).replace("\n", "\\n"),
            str(alarms[0]) if alarms else "",
        ]))


if __name__ == "__main__":
    main()
