"""Seeds of fuzz_RSS: an encoding byte (modulo 24), then the feed's XML."""


def seeds():
    feed = (b'<?xml version="1.0" encoding="UTF-8"?>\n<rss version="2.0" xmlns:media="urn:m"><channel>'
            b'<title>\n  T</title><link>http://e/</link><ttl>90</ttl>'
            b'<pubDate>Tue, 02 Jan 2024 10:30:00 +0200</pubDate><category domain="d">c</category>'
            b'<cloud domain="x" port="abc" path="/p" registerProcedure="r" protocol="soap"/>'
            b'<image><url>u</url><width>12x</width></image><textInput><name>n</name></textInput>'
            b'<item><title>a</title><title>b</title><guid isPermaLink="false">g</guid>'
            b'<enclosure url="u" type="t" length="99999999999999999999"/><source url="s">S</source>'
            b'<media:title>m</media:title><![CDATA[x]]></item><inconnu/></channel></rss>')
    return {
        "feed": b"\x02" + feed,
        "feed_utf16": b"\x03" + feed,
        "feed_latin": b"\x06" + feed.replace(b"T</title>", b"\xc3\xa9</title>"),
        "sjis": b"\x10" + feed,
        "no_channel": b"\x02<rss/>",
        "other_root": b"\x02<feed><channel><item/></channel></feed>",
        "broken": b"\x02<rss><channel>",
        "dates": b"\x02<rss><channel><pubDate>32 Foo 99999 99:99</pubDate><lastBuildDate/></channel></rss>",
        "deep": b"\x02<rss><channel><item>" + b"<source>" * 500 + b"</item></channel></rss>",
        "empty": b"\x02",
        "bad_encoding": b"\x14" + feed,
    }
