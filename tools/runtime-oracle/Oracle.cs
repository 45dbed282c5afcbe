// Writes a table of number, date and text cases with the answers of an independent implementation of the
// language runtime the program was written against. Build and run (see README.md beside this file):
//   tools/runtime-oracle/generate.sh   (mcs, then mono under TZ=Etc/GMT-8)
// Every line: kind <TAB> input <TAB> format <TAB> expected. Texts use the escapes \\ \t \n \r \0 \uXXXX.
// "!" starts an expected error: !F a format error, !O an overflow.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Text;
using System.Threading;

static class Oracle {
    const int Seed = 20240517;
    static readonly CultureInfo Inv = CultureInfo.InvariantCulture;
    static StreamWriter output;
    static Random random = new Random(Seed);

    static string Esc(string s) {
        var b = new StringBuilder();
        foreach (char c in s) {
            switch (c) {
                case '\\': b.Append("\\\\"); break;
                case '\t': b.Append("\\t"); break;
                case '\n': b.Append("\\n"); break;
                case '\r': b.Append("\\r"); break;
                case '\0': b.Append("\\0"); break;
                default:
                    if (c < 0x20 || c >= 0x7f) b.Append("\\u").Append(((int)c).ToString("X4", Inv));
                    else b.Append(c);
                    break;
            }
        }
        return b.ToString();
    }

    // Long answers (wide alignments) are kept as their length and their last characters.
    static string Answer(string s) {
        if (s.Length > 300) return "@" + s.Length.ToString(Inv) + ":" + Esc(s.Substring(s.Length - 20));
        return Esc(s);
    }

    static void Row(string kind, string input, string format, string expected) {
        output.Write(kind + "\t" + input + "\t" + Esc(format) + "\t" + expected + "\n");
    }

    static string Try(Func<string> f) {
        try {
            return Answer(f());
        } catch (OverflowException) {
            return "!O";
        } catch (FormatException) {
            return "!F";
        } catch (ArgumentException) {
            return "!A";
        }
    }

    static string Hex(double d) { return BitConverter.DoubleToInt64Bits(d).ToString("X16", Inv); }
    static string Hex(float f) { return BitConverter.ToInt32(BitConverter.GetBytes(f), 0).ToString("X8", Inv); }
    // Parsed values: any NaN is written as "NaN", since its bits carry no meaning.
    static string Read(double d) { return double.IsNaN(d) ? "NaN" : Hex(d); }
    static string Read(float f) { return float.IsNaN(f) ? "NaN" : Hex(f); }
    static double RandomDouble() {
        var bytes = new byte[8];
        random.NextBytes(bytes);
        return BitConverter.ToDouble(bytes, 0);
    }

    static readonly string[] FloatingFormats = {
        "", "G", "g", "G0", "G1", "G2", "G3", "G5", "G7", "G8", "G9", "G10", "G15", "G16", "G17", "G20", "G99", "g4",
        "R", "r", "R2", "R0", "E", "e", "E0", "E2", "E6", "e10", "E14", "E16", "E17", "E20", "F", "F0", "F1", "F2",
        "F3", "f4", "F10", "F20", "N", "N0", "N1", "N2", "n3", "P", "P0", "P1", "p3", "C", "C0", "C3", "0", "00",
        "0.00", "0.0", "#.##", "#", "#,##0.00", "#,#", "0,,", "0,.0", "0.###E+0", "0.0e-00", "0E0", "00.00%",
        "0.0;(0.0);zero", "0;-0;", "0\u2030", "'x'0.0", "\\#0", "D100", "X100", "F100", "E100", "A1", "Q", "D", "X",
        "D2", "x4", "F1000", "G999", "E999",
    };
    static readonly string[] IntegerFormats = {
        "", "G", "g", "G0", "G1", "G3", "G10", "G20", "D", "d", "D1", "D5", "D20", "D99", "D100", "X", "x", "X2",
        "X8", "x16", "X20", "N", "N0", "N2", "F", "F0", "F3", "E", "e2", "E20", "P", "P0", "C", "C1", "R", "r",
        "0000", "#,#", "#,##0", "0.00", "0,,", "0%", "0;(0);zero", "0E+0", "#", "Q", "A1", "X100", "F1000", "Z12",
    };

    static void Floating() {
        var doubles = new List<double> {
            0.0, -0.0, double.NaN, double.PositiveInfinity, double.NegativeInfinity, double.Epsilon,
            2.2250738585072014E-308, 2.2250738585072009E-308, 1e-310, double.MaxValue, double.MinValue, 0.1, 0.2,
            0.1 + 0.2, 1.0 / 3, 2.0 / 3, 2.675, 1.005, -1.005, 0.125, 0.375, 0.5, 1.5, 2.5, -2.5, 9.995, 0.045, 4.35,
            1e14, 99999999999999.98, 1e15, 999999999999999.0, 999999999999999.9, 1000000000000005.0,
            1000000000000015.0, 1e16, 12345678901234567.0, 1e17, 123456789012345680.0, 1e21, 1e-5, 0.0001,
            0.00012345, 123.456, 1234.5678, 1234567.891, -773.0, 1.0, 100.0, 1.23456789012345678, 0.30000000000000004,
            5e-324, 1.7976931348623157e308, 0.1f, 3.14159265358979, 7.0E-10, 1.0E+300, 8.5, 0.05, 1.0005,
        };
        for (int i = 0; i < 70; ++i) {
            double d = RandomDouble();
            if (!double.IsNaN(d) && !double.IsInfinity(d)) doubles.Add(d);
        }
        for (int i = 0; i < 70; ++i) {
            double d = random.Next(-2000000000, 2000000000) / Math.Pow(10, random.Next(0, 12));
            doubles.Add(d);
        }
        // Decimal texts ending in 5, whose nearest doubles lie at or next to a tie at some digit.
        for (int i = 0; i < 40; ++i) {
            long digits = random.Next(1, 999999999) * 10L + 5;
            if (i % 2 == 0) digits = digits * 1000000 + random.Next(0, 99999) * 10 + 5;
            doubles.Add(double.Parse(digits.ToString(Inv) + "E-" + random.Next(1, 17).ToString(Inv), Inv));
        }
        for (int i = 0; i < 20; ++i) doubles.Add(Math.Pow(10, 15 + 2 * random.NextDouble()));
        foreach (double d in doubles) {
            foreach (string f in FloatingFormats)
                Row("d", Hex(d), f, Try(() => d.ToString(f, Inv)));
        }
        var floats = new List<float> {
            0f, -0f, float.NaN, float.PositiveInfinity, float.NegativeInfinity, float.Epsilon, 1.17549435E-38f,
            float.MaxValue, 0.1f, 0.2f, 0.1f + 0.2f, 1f / 3, 2.675f, 1.005f, 0.125f, 2.5f, 12.345f, 1234567f,
            12345678f, 16777216f, 100000000f, 1e15f, 1.5e-7f, 3.4028235E+38f, 9999999f, 1000005f, 0.3f, 1.1f,
        };
        for (int i = 0; i < 60; ++i) {
            var bytes = new byte[4];
            random.NextBytes(bytes);
            float f = BitConverter.ToSingle(bytes, 0);
            if (!float.IsNaN(f) && !float.IsInfinity(f)) floats.Add(f);
        }
        for (int i = 0; i < 40; ++i)
            floats.Add((float)(random.Next(-2000000, 2000000) / Math.Pow(10, random.Next(0, 8))));
        foreach (float v in floats) {
            foreach (string f in FloatingFormats)
                Row("f", Hex(v), f, Try(() => v.ToString(f, Inv)));
        }
    }

    static void Integers() {
        var ints = new List<int> { 0, 1, -1, 5, -5, 42, -773, 255, 1000, 123456789, int.MaxValue, int.MinValue };
        for (int i = 0; i < 20; ++i) ints.Add(random.Next(int.MinValue, int.MaxValue));
        foreach (int v in ints)
            foreach (string f in IntegerFormats) Row("i", v.ToString(Inv), f, Try(() => v.ToString(f, Inv)));
        var longs = new List<long> { 0, -1, long.MaxValue, long.MinValue, 1000000000000005, 99999999999999999 };
        for (int i = 0; i < 10; ++i) longs.Add(((long)random.Next() << 32) ^ random.Next() ^ ((long)random.Next(2) << 63));
        foreach (long v in longs)
            foreach (string f in IntegerFormats) Row("l", v.ToString(Inv), f, Try(() => v.ToString(f, Inv)));
        var ulongs = new List<ulong> { 0, ulong.MaxValue, 18446744073709551615 / 3 };
        foreach (ulong v in ulongs)
            foreach (string f in IntegerFormats) Row("u", v.ToString(Inv), f, Try(() => v.ToString(f, Inv)));
    }

    static void Composite() {
        string[] formats = {
            "{0}", "{0,5}", "{0,-5}|", "{0,5:N2}", "{0:N2}}}", "{0:{{0}", "{0:}}0}", "{0:x}}}}", "{{{0}}}",
            "}}{0}{{", "{0,1000000}", "{0,-1000000}", "{0,1000001}", "{0,0999999}", "{0,10000000}", "{0:D3}",
            "{ 0}", "{0 }", "{0 ,3}", "{0, 3}", "{0,-0}", "{0,}", "{0:}", "{0}}", "{0:{}", "{0", "{", "}", "{1}",
            "{0:0}}}", "{0:'}}'0}", "{0:{{}}}", "{0:\\}}}", "a{{0}}b", "{0:N2}}", "{0:N{{2}", "{00}", "{0,3,4}",
            "{0:0,0}", "{0,-3:00}|", "{1000000}", "{999999}", "{0:X}", "{0:x4}", "{0:G10}", "{0:R}", "{0:E20}",
            "{0:D100}", "{0:F2}", "{0:N0}",
        };
        object[] args = { -773, 5, 1.5, 0.1 + 0.2, "ab", -0.0, (short)-5, 0.1f, long.MinValue, (byte)200 };
        foreach (string f in formats)
            foreach (object a in args) {
                string input = a is int ? "i:" + ((int)a).ToString(Inv)
                    : a is short ? "h:" + ((short)a).ToString(Inv)
                    : a is long ? "l:" + ((long)a).ToString(Inv)
                    : a is byte ? "b:" + ((byte)a).ToString(Inv)
                    : a is float ? "f:" + Hex((float)a)
                    : a is double ? "d:" + Hex((double)a) : "s:" + Esc((string)a);
                Row("c", input, f, Try(() => string.Format(Inv, f, a)));
            }
    }

    static void Parsing() {
        string[] texts = {
            "12", " 12 ", "12\0", "12\0\0", "12 \0", "12\0 ", "\012", "\0", "1\02", "-0", "+0", "-0.0", "+7", "- 1",
            "", " ", "+", "-", "1,000", "1.5", "5.", ".5", "1e3", "1E+2", "1e-400", "1e400", "-1e400", "1e308",
            "1.7976931348623157E+308", "1.7976931348623159E+308", "1.8e308", "4.9e-324", "2e-324", "3.4028235E+38",
            "3.4028236E+38", "3.5e38", "-3.5e38", "1e39", "1e-46", "Infinity", "-Infinity", "+Infinity", "NaN",
            "-NaN", "+NaN", "infinity", "nan", "INFINITY", " Infinity ", "Infinity\0", "NaN\0", "1e", "e5", ",5",
            "1.2.3", "abc", "1.5f", "--1", "1 .5", "0x10", "00012", "2147483647", "2147483648", "-2147483648",
            "-2147483649", "4294967295", "4294967296", "9223372036854775807", "9223372036854775808",
            "-9223372036854775808", "18446744073709551615", "18446744073709551616", "255", "256", "-1",
            "99999999999999999999999", "0.1", "0.30000000000000004", "\t-15\r\n", "1,234.5", "1,,2", "1,.5",
            "123456789012345678901234567890", "0.1000000000000000055511151231257827", "1e-7", "7.0E-10",
        };
        foreach (string t in texts) {
            Row("pd", Esc(t), "", Try(() => Read(double.Parse(t, NumberStyles.Float | NumberStyles.AllowThousands, Inv))));
            Row("pf", Esc(t), "", Try(() => Read(float.Parse(t, NumberStyles.Float | NumberStyles.AllowThousands, Inv))));
            Row("pi", Esc(t), "", Try(() => int.Parse(t, Inv).ToString(Inv)));
            Row("pl", Esc(t), "", Try(() => long.Parse(t, Inv).ToString(Inv)));
            Row("pu", Esc(t), "", Try(() => ulong.Parse(t, Inv).ToString(Inv)));
            Row("pb", Esc(t), "", Try(() => byte.Parse(t, Inv).ToString(Inv)));
        }
    }

    static void Rounding() {
        var values = new List<double> {
            0.0, -0.0, 0.5, 1.5, 2.5, -2.5, 2.675, 1.005, 0.125, 1e14, 1e15, 1e16, 9.9e15, 123.456, 1234567.891,
            -1234.5678, 0.285, 1.0 / 3, 5e-324, 4503599627370495.5, 99999999999999.98,
        };
        for (int i = 0; i < 40; ++i) values.Add((random.NextDouble() - 0.5) * Math.Pow(10, random.Next(-3, 17)));
        foreach (double v in values)
            for (int digits = 0; digits <= 15; ++digits) {
                Row("r", Hex(v), digits.ToString(Inv), Hex(Math.Round(v, digits)));
                Row("r", Hex(v), digits.ToString(Inv) + "a", Hex(Math.Round(v, digits, MidpointRounding.AwayFromZero)));
            }
    }

    static void Spans() {
        var ticks = new List<long> { 0, 1, -1, 10000, 12345678901, 864000000000, 36000000000 * 7 + 3, long.MaxValue,
                                     long.MinValue, 15 };
        for (int i = 0; i < 40; ++i) ticks.Add(((long)random.Next() << 20) ^ random.Next() - (1L << 40));
        foreach (long t in ticks) {
            var s = new TimeSpan(t);
            Row("t", t.ToString(Inv), "d", Hex(s.TotalDays));
            Row("t", t.ToString(Inv), "h", Hex(s.TotalHours));
            Row("t", t.ToString(Inv), "m", Hex(s.TotalMinutes));
            Row("t", t.ToString(Inv), "s", Hex(s.TotalSeconds));
            Row("t", t.ToString(Inv), "ms", Hex(s.TotalMilliseconds));
        }
    }

    static void Dates() {
        string[] patterns = {
            "r", "R", "U", "u", "s", "o", "d", "D", "f", "F", "g", "G", "t", "T", "M", "Y", "zzz", "z", "zz",
            "HH:mm zzz", "HH:mm:ss K", "yyyy-MM-dd zzz", "K", "%K", "hh:mm tt", "h t", "fff FFF", "ss.FFFFFFF",
            "'x'yyyy", "yy", "y", "yyyyy", "MMMM MMM", "dddd ddd", "g", "%g", "\\h", "HH.mm.ss.fffffff", "x",
            "ffffffff", "hh:mm zzz", "mm:ss z",
        };
        var values = new List<DateTime>();
        var kinds = new[] { DateTimeKind.Utc, DateTimeKind.Local, DateTimeKind.Unspecified };
        long[] ticks = { 0, 5, 36000000000 * 3, 864000000000 - 1, 864000000000, 638514937630000000,
                         638514937631234567, DateTime.MaxValue.Ticks, 630822816000000000 };
        foreach (long t in ticks)
            foreach (var k in kinds) values.Add(new DateTime(t, k));
        foreach (DateTime v in values)
            foreach (string p in patterns) {
                string input = v.Ticks.ToString(Inv) + " " + ((int)v.Kind).ToString(Inv);
                Row("dt", input, p, Try(() => v.ToString(p, Inv)));
            }
    }

    // ParseExact answers as ticks; where the date comes from the clock only the rest is written ("Y+" and the
    // month, day and time in the current year, "D+" and the time today) so the table stays true in later years.
    static void DateParsing() {
        string[,] cases = {
            {"05/17 09:41", "MM/dd HH:mm"}, {"09:41", "HH:mm"}, {"17 09", "dd HH"}, {"24-05-17", "yy-MM-dd"},
            {"29-05-17", "yy-MM-dd"}, {"30-05-17", "yy-MM-dd"}, {"49-01-01", "yy-MM-dd"}, {"50-01-01", "yy-MM-dd"},
            {"99-01-01", "yy-MM-dd"}, {"00-01-01", "yy-MM-dd"}, {"9-01-01", "y-MM-dd"}, {"2024-05-17", "yyyy-MM-dd"},
            {"12:30:15.25", "HH:mm:ss.FF"}, {"12:30:15", "HH:mm:ss.FF"}, {"12:30:1525", "HH:mm:ssFF"},
            {"12:30:15.", "HH:mm:ss.FF"}, {"12:30:15.250", "HH:mm:ss.fff"}, {"12:30:15", "HH:mm:ss.fff"},
            {"12:30:15.2", "HH:mm:ss.FFFFFFF"}, {"12:30:15.1234567", "HH:mm:ss.FFFFFFF"},
            {"01:00 P", "hh:mm t"}, {"01:00 PM", "hh:mm t"}, {"01:00 p", "hh:mm t"}, {"01:00 PM", "hh:mm tt"},
            {"01:00 pm", "hh:mm tt"}, {"01:00 AM", "hh:mm tt"}, {"12:00 AM", "hh:mm tt"}, {"12:00 PM", "hh:mm tt"},
            {"13:00 PM", "HH:mm tt"}, {"11:00 PM", "HH:mm tt"}, {"12:00 AM", "HH:mm tt"}, {"12:00 PM", "HH:mm tt"},
            {"00:00 AM", "HH:mm tt"}, {"PM", "tt"}, {"AM", "tt"}, {"P", "t"}, {"05 PM", "mm tt"},
            {"2024-05-17 13:00 PM", "yyyy-MM-dd HH:mm tt"}, {"2024-05-17 01:00 PM", "yyyy-MM-dd HH:mm tt"},
            {"2024-02-30", "yyyy-MM-dd"}, {"Fri 2024-05-17", "ddd yyyy-MM-dd"}, {"Thu 2024-05-17", "ddd yyyy-MM-dd"},
            {"May 17 2024", "MMM dd yyyy"}, {"may 17 2024", "MMM dd yyyy"}, {"17 September 2024", "dd MMMM yyyy"},
            {"2024/05/17", "yyyy/MM/dd"}, {"05/17/2024", "d"}, {"2024-05-17T09:41:03", "s"},
            {"5/7/2024", "M/d/yyyy"}, {"2024-05-17 ", "yyyy-MM-dd"}, {"2024-5-17", "yyyy-MM-dd"},
            {"20240517", "yyyyMMdd"}, {"2024-05-17 9:41", "yyyy-MM-dd H:mm"}, {"'2024'", "''yyyy''"},
            {"x2024", "'x'yyyy"}, {"24:00", "HH:mm"}, {"", "HH"}, {"12", "%H"}, {"2024-05-17 09:41:03.5", "yyyy-MM-dd HH:mm:ss.F"},
        };
        DateTime today = DateTime.Today;
        for (int i = 0; i < cases.GetLength(0); ++i) {
            string text = cases[i, 0], pattern = cases[i, 1];
            string answer;
            try {
                DateTime parsed = DateTime.ParseExact(text, pattern, Inv);
                bool hasYear = pattern.Contains("y") || pattern.Length == 1;
                bool hasDate = hasYear || pattern.Contains("M") || pattern.Contains("d");
                if (!hasDate && parsed.Date == today)
                    answer = "D+" + parsed.ToString("HH:mm:ss.fffffff", Inv);
                else if (!hasYear && parsed.Year == today.Year)
                    answer = "Y+" + parsed.ToString("MM-dd HH:mm:ss.fffffff", Inv);
                else
                    answer = parsed.Ticks.ToString(Inv);
            } catch (FormatException) {
                answer = "!F";
            }
            Row("dp", Esc(text), pattern, answer);
        }
    }

    static int Main(string[] args) {
        Thread.CurrentThread.CurrentCulture = Inv;
        CultureInfo.DefaultThreadCurrentCulture = Inv;
        output = new StreamWriter(args[0], false, new UTF8Encoding(false));
        output.Write("# Cases and the original runtime's answers, written by tools/runtime-oracle (seed " +
                     Seed.ToString(Inv) + ", zone UTC+8). Do not edit by hand.\n");
        Floating();
        Integers();
        Composite();
        Parsing();
        Rounding();
        Spans();
        Dates();
        DateParsing();
        output.Close();
        return 0;
    }
}
