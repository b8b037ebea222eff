<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>emberpot::ByteFormat</name>
    <message numerus="yes">
        <source>%n byte(s)</source>
        <extracomment>A size under a kilobyte: “0 bytes”, “1 byte”, “999 bytes”.</extracomment>
        <translation>
            <numerusform>%n byte</numerusform>
            <numerusform>%n bytes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>emberpot::FailureAlert</name>
    <message numerus="yes">
        <source>The cauldron rejected %n item(s)</source>
        <translation>
            <numerusform>The cauldron rejected %n item</numerusform>
            <numerusform>The cauldron rejected %n items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Couldn&apos;t put back %n item(s)</source>
        <translation>
            <numerusform>Couldn&apos;t put back %n item</numerusform>
            <numerusform>Couldn&apos;t put back %n items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Couldn&apos;t delete %n item(s)</source>
        <translation>
            <numerusform>Couldn&apos;t delete %n item</numerusform>
            <numerusform>Couldn&apos;t delete %n items</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>emberpot::HistoryPage</name>
    <message numerus="yes">
        <source>Restore %n File(s)</source>
        <extracomment>The button under the history list; %n is the number of picked records.</extracomment>
        <translation>
            <numerusform>Restore File</numerusform>
            <numerusform>Restore %n Files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Delete %n File(s)…</source>
        <translation>
            <numerusform>Delete File…</numerusform>
            <numerusform>Delete %n Files…</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>emberpot::IntakePipeline</name>
    <message numerus="yes">
        <source>Dissolve %n item(s) forever?</source>
        <extracomment>The singular form names no number: “Dissolve this item forever?”.</extracomment>
        <translation>
            <numerusform>Dissolve this item forever?</numerusform>
            <numerusform>Dissolve %n items forever?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>emberpot::MenuStats</name>
    <message numerus="yes">
        <source>sacrifice(s)</source>
        <extracomment>Follows the total number of items fed: “3 sacrifices · 12.4 MB consumed · 2 day streak”.</extracomment>
        <translation>
            <numerusform>sacrifice</numerusform>
            <numerusform>sacrifices</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Today: %n item(s), %1</source>
        <extracomment>%1 is the size fed today (“12.4 MB”).</extracomment>
        <translation>
            <numerusform>Today: %n item, %1</numerusform>
            <numerusform>Today: %n items, %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>day streak</source>
        <translation>
            <numerusform>day streak</numerusform>
            <numerusform>day streak</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>emberpot::PutBack</name>
    <message numerus="yes">
        <source>Are you sure you want to delete these %n item(s) immediately?</source>
        <translation>
            <numerusform>Are you sure you want to delete this item immediately?</numerusform>
            <numerusform>Are you sure you want to delete these %n items immediately?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>emberpot::RelativeTime</name>
    <message numerus="yes">
        <source>%n minute(s) ago</source>
        <translation>
            <numerusform>%n minute ago</numerusform>
            <numerusform>%n minutes ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s) ago</source>
        <translation>
            <numerusform>%n hour ago</numerusform>
            <numerusform>%n hours ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n day(s) ago</source>
        <translation>
            <numerusform>%n day ago</numerusform>
            <numerusform>%n days ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n week(s) ago</source>
        <translation>
            <numerusform>%n week ago</numerusform>
            <numerusform>%n weeks ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n month(s) ago</source>
        <translation>
            <numerusform>%n month ago</numerusform>
            <numerusform>%n months ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n year(s) ago</source>
        <translation>
            <numerusform>%n year ago</numerusform>
            <numerusform>%n years ago</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>emberpot::SacrificeCommand</name>
    <message numerus="yes">
        <source>Sacrifice of %n Item(s)</source>
        <extracomment>What a batch is called after “Undo” or “Put Back” (“Undo Sacrifice of 3 Items”); the singular form names no number.</extracomment>
        <translation>
            <numerusform>Sacrifice</numerusform>
            <numerusform>Sacrifice of %n Items</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>emberpot::StatsWindow</name>
    <message numerus="yes">
        <source>sacrifice(s)</source>
        <extracomment>Under the total number of items fed, shown in large digits above it.</extracomment>
        <translation>
            <numerusform>sacrifice</numerusform>
            <numerusform>sacrifices</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>day streak</source>
        <extracomment>Under the number of days in a row with feeding.</extracomment>
        <translation>
            <numerusform>day streak</numerusform>
            <numerusform>day streak</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>emberpot::WeekChartText</name>
    <message numerus="yes">
        <source>%n item(s) · %1</source>
        <extracomment>The week chart&apos;s caption for one day: the number of items fed, then their size (“1.2 MB”).</extracomment>
        <translation>
            <numerusform>%n item · %1</numerusform>
            <numerusform>%n items · %1</numerusform>
        </translation>
    </message>
</context>
</TS>
