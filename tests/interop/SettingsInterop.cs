// Writes and reads our saved records with .NET's own BinaryFormatter, so that the tests can check
// our codec against the real serialiser. The assembly is built as "Touchline" version 1.0.0.0, the
// library name our writer puts in its files, so that the formatter resolves our types.
//
//   write-settings FILE MUSIC SOUND HALFLENGTH VOLUME DIFFICULTY   (True/False, int, float, name)
//   read-settings FILE        prints the settings on one line
//   write-other FILE          writes an object of another class
//   write-roster FILE         writes a graph with shared and cyclic references and every primitive
//   read-roster FILE          prints that graph on one line
using System;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

[assembly: System.Reflection.AssemblyVersion("1.0.0.0")]

namespace Others {
    public class Enums {
        public enum Difficulty { easy, normal, hard }
    }
}

namespace Managers {
    [Serializable]
    public class Settings {
        public bool music;
        public bool sound;
        public int halfLength;
        public float volume;
        public Others.Enums.Difficulty difficulty;
    }

    [Serializable]
    public class MatchSettings {
        public int halfLength;
        public Others.Enums.Difficulty difficulty;
    }

    [Serializable]
    public class Roster {
        public string title;
        public Settings first;
        public Settings second;
        public Settings again;
        public Others.Enums.Difficulty level;
        public double ratio;
        public long big;
        public char letter;
        public Roster next;
        public object boxed;
        public string alias;
        public byte b;
        public sbyte sb;
        public short s16;
        public ushort u16;
        public uint u32;
        public ulong u64;
        public decimal dec;
        public TimeSpan span;
        public DateTime when;
    }
}

public static class Program {
    static readonly CultureInfo Invariant = CultureInfo.InvariantCulture;

    static void Write(string file, object graph) {
        using (var stream = File.Create(file)) new BinaryFormatter().Serialize(stream, graph);
    }

    static object Read(string file) {
        using (var stream = File.OpenRead(file)) return new BinaryFormatter().Deserialize(stream);
    }

    static string Describe(Managers.Settings s) {
        return "music=" + s.music + " sound=" + s.sound + " halfLength=" + s.halfLength +
               " volume=" + s.volume.ToString("R", Invariant) + " difficulty=" + s.difficulty;
    }

    static string Describe(Managers.Roster r) {
        return "title=" + r.title + " first=[" + Describe(r.first) + "] second=[" + Describe(r.second) + "]" +
               " againIsFirst=" + ReferenceEquals(r.again, r.first) + " level=" + r.level +
               " ratio=" + r.ratio.ToString("R", Invariant) + " big=" + r.big + " letter=U+" + ((int)r.letter).ToString("X4") +
               " next=" + (r.next == null ? "null" : r.next.title) +
               " nextNextIsThis=" + (r.next != null && ReferenceEquals(r.next.next, r)) +
               " boxed=" + r.boxed + " alias=" + r.alias + " b=" + r.b + " sb=" + r.sb + " s16=" + r.s16 +
               " u16=" + r.u16 + " u32=" + r.u32 + " u64=" + r.u64 + " dec=" + r.dec.ToString(Invariant) +
               " span=" + r.span.Ticks + " when=" + r.when.Ticks + "/" + r.when.Kind;
    }

    static Managers.Roster MakeRoster() {
        var first = new Managers.Settings { music = true, difficulty = Others.Enums.Difficulty.hard, volume = 0.75f };
        var roster = new Managers.Roster {
            title = "Caf\u00e9 league",
            first = first,
            second = new Managers.Settings { sound = true, halfLength = 7 },
            again = first,
            level = Others.Enums.Difficulty.normal,
            ratio = 0.1,
            big = -5000000000L,
            letter = '\u00e9',
            boxed = 42,
            b = 200, sb = -100, s16 = -30000, u16 = 60000, u32 = 4000000000, u64 = 18000000000000000000,
            dec = 12.5m,
            span = TimeSpan.FromSeconds(90),
            when = new DateTime(2024, 5, 17, 0, 0, 0, DateTimeKind.Utc),
        };
        roster.alias = roster.title;
        roster.next = new Managers.Roster { title = "inner", first = first, second = first, again = null, next = roster };
        return roster;
    }

    public static int Main(string[] args) {
        try {
            switch (args[0]) {
                case "write-settings":
                    Write(args[1], new Managers.Settings {
                        music = bool.Parse(args[2]),
                        sound = bool.Parse(args[3]),
                        halfLength = int.Parse(args[4], Invariant),
                        volume = float.Parse(args[5], Invariant),
                        difficulty = (Others.Enums.Difficulty)Enum.Parse(typeof(Others.Enums.Difficulty), args[6]),
                    });
                    return 0;
                case "read-settings":
                    Console.WriteLine(Describe((Managers.Settings)Read(args[1])));
                    return 0;
                case "write-other":
                    Write(args[1], new Managers.MatchSettings { halfLength = 1, difficulty = Others.Enums.Difficulty.hard });
                    return 0;
                case "write-roster":
                    Write(args[1], MakeRoster());
                    return 0;
                case "read-roster":
                    Console.WriteLine(Describe((Managers.Roster)Read(args[1])));
                    return 0;
                default:
                    Console.Error.WriteLine("unknown command " + args[0]);
                    return 2;
            }
        } catch (Exception e) {
            Console.Error.WriteLine(e.GetType().Name + ": " + e.Message);
            return 1;
        }
    }
}
