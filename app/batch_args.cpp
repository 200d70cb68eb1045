/*
 * Turns the command-line words into a BatchRequest and supplies the usage and help texts.
 * parseBatchArguments walks the words once, filling the request and stopping at the first bad one.
 * The combination checks run after that walk, because options may come in any order and a rule can
 * need several of them. Each check answers with an Indonesian sentence, or an empty text when it
 * has no objection, so a caller gets either a request or an error. checkExportTargets is a
 * separate later step, since it needs the working folder to compare the export files with the
 * run's own.
 */
#include "app/batch_args.h"
#include "app/rancang.h"

#include "recalc/recalculation.h"
#include "storage/beban_file.h"
#include "storage/default_file.h"
#include "storage/file_io.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace kolom {

namespace {

// One row ties an option's spelling to the request member that receives its file name. The pointer
// to member lets a single loop in parseBatchArguments fill any of them.
struct PathOption {
    const char* name;
    std::optional<std::filesystem::path> BatchRequest::*target;
};

// A further option that takes a plain path needs a BatchRequest member and a row here; the parsing
// loop stays as it is. The order of rows does not matter, because names are compared whole or up
// to their "=".
constexpr PathOption PATH_OPTIONS[] = {
    {"--loads", &BatchRequest::loads}, {"--diagram", &BatchRequest::diagram},
    {"--pdf", &BatchRequest::pdf},     {"--proyek", &BatchRequest::proyek},
    {"--xlsx", &BatchRequest::xlsx},
};

// Gives the last suffix in lower case, so "Kurva.PNG" yields ".png" and "a.svg.pdf" yields ".pdf".
// A name that is nothing but ".pdf" counts as having no extension and yields an empty text, which
// the checks below refuse.
std::string lowerExtension(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    // The cast matters: tolower is undefined for negative values, and bytes of a UTF-8 name can be
    // negative in a plain char.
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// The file names must say a kind of file that can be written; wrong usage otherwise.
std::string checkFileKinds(const BatchRequest& r, bool scaleGiven) {
    // An option that was not given leaves its optional empty and is not judged here.
    if (r.diagram) {
        const std::string ext = lowerExtension(*r.diagram);
        if (ext != ".svg" && ext != ".pdf" && ext != ".png")
            return "Opsi --diagram: jenis berkas \"" + r.diagram->filename().string() +
                   "\" tidak dikenal; akhiran nama harus .svg, .pdf atau .png.";
    }
    if (r.pdf && lowerExtension(*r.pdf) != ".pdf")
        return "Opsi --pdf: berkas \"" + r.pdf->filename().string() + "\" harus berakhiran .pdf.";
    // scaleGiven is needed because the scale defaults to 1: from the request alone, a typed
    // "--scale 1" looks the same as no option at all.
    if (scaleGiven && (!r.diagram || lowerExtension(*r.diagram) != ".png"))
        return "Opsi --scale hanya berlaku bersama --diagram dengan berkas .png.";
    if (r.annotated && !r.diagram)
        return "Opsi --annotated hanya berlaku bersama --diagram.";
    return {};
}

// "16,19,22": positive sizes in mm, "." as decimal point.
std::optional<std::vector<double>> diameterList(const std::string& text) {
    // Cuts the text at commas and keeps the sizes in the order typed, duplicates included. For
    // "16,19" the first comma is at 2, giving "16"; the search resumes at 3, finds no comma, takes
    // "19" and returns both. One bad item rejects the whole list.
    std::vector<double> sizes;
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = text.find(',', from);
        // Without a further comma the count is npos, which makes substr run to the end of the
        // text.
        const std::string item =
            text.substr(from, comma == std::string::npos ? comma : comma - from);
        double v = 0;
        // from_chars ignores the locale, so "." is the decimal point on any system, and it accepts
        // neither leading blanks nor a plus sign.
        const auto res = std::from_chars(item.data(), item.data() + item.size(), v);
        // The pointer test refuses leftovers such as "16mm", where the number itself parses. An
        // empty item covers "", "16,,19" and a trailing comma. from_chars also reads "inf" and
        // "nan", hence the finite test.
        if (item.empty() || res.ec != std::errc{} || res.ptr != item.data() + item.size() ||
            !std::isfinite(v) || !(v > 0))
            return std::nullopt;
        sizes.push_back(v);
        if (comma == std::string::npos)
            return sizes;
        from = comma + 1;
    }
}

// The design search's own options; an empty text when they are in order.
std::string checkRancang(const BatchRequest& r) {
    if (r.diameter && !r.rancang)
        return "Opsi --diameter hanya berlaku bersama --rancang.";
    // With --proyek a --pdf may accompany the design search; a --diagram may not in either case.
    if (r.rancang && (r.diagram || (r.pdf && !r.proyek)))
        return "Opsi --rancang tidak dapat digabung dengan --diagram atau --pdf.";
    return {};
}

// --penampang and --aturan go together, and a section from a table has something to do.
std::string checkPenampang(const BatchRequest& r) {
    if (r.aturan && !r.penampang)
        return "Opsi --aturan hanya berlaku bersama --penampang; tanpa --penampang aturan "
               "diambil dari \"default.txt\".";
    if (!r.penampang)
        return {};
    // From here on a section was named, so the rule set has to come from the command line.
    if (!r.aturan)
        return "Opsi --penampang memerlukan --aturan SNI2847-2019, ACI318-19 atau lama.";
    // Must precede the next test, whose message would offer --diagram and --pdf, which
    // checkRancang refuses beside --rancang.
    if (r.rancang && !r.loads)
        return "Opsi --rancang bersama --penampang memerlukan --loads BERKAS.";
    if (!r.loads && !r.diagram && !r.pdf)
        return "Opsi --penampang memerlukan --loads BERKAS, --diagram BERKAS atau --pdf BERKAS.";
    return {};
}

// "lama" or the sixth-line value of a rule set.
std::optional<Aturan> aturanOption(const std::string& value) {
    // Exact spelling counts: "Lama" is not matched here and goes on to aturanFromToken.
    if (value == "lama")
        return Aturan::Lama;
    return aturanFromToken(value);
}

// Takes the value of an option given as "--name VALUE" or "--name=VALUE"; false when a
// is not that option. An empty value stays empty for the caller to refuse.
bool optionValue(const std::vector<std::string>& args, std::size_t& i, const std::string& name,
                 std::string& value) {
    // Stays bound to the option's own word even after i moves on to its value.
    const std::string& a = args[i];
    if (a == name) {
        // Advancing i consumes the value, so the caller's loop does not read it again as an
        // argument. The next word is taken whatever it looks like, even when it starts with "--".
        // When there is none, value keeps what the caller put in it, an empty text in both uses
        // here.
        if (i + 1 < args.size())
            value = args[++i];
        return true;
    }
    // rfind with position 0 is a prefix test. With "=" included, "--aturanX" is not mistaken for
    // "--aturan".
    if (a.rfind(name + "=", 0) == 0) {
        value = a.substr(name.size() + 1);
        return true;
    }
    return false;
}

// A project run takes its loads from the project's force table and draws no single column.
std::string checkProyek(const BatchRequest& r) {
    if (r.xlsx && !r.proyek)
        return "Opsi --xlsx hanya berlaku bersama --proyek.";
    if (r.xlsx && lowerExtension(*r.xlsx) != ".xlsx")
        return "Opsi --xlsx: berkas \"" + r.xlsx->filename().string() +
               "\" harus berakhiran .xlsx.";
    // Reached only when checkPenampang had no objection, so --proyek with --penampang but no
    // --aturan is answered by that check instead.
    if (r.proyek && r.penampang)
        return "Opsi --proyek tidak dapat digabung dengan --penampang; penampang proyek ada "
               "di penampang.csv foldernya dan aturannya di proyek.ini.";
    if (r.proyek && (r.loads || r.diagram))
        return "Opsi --proyek tidak dapat digabung dengan --loads atau --diagram.";
    return {};
}

} // namespace

// Returns a request with an empty error, or no request with the reason. An option with a value
// moves i itself, and the loop's own step then passes the last word used. --help and --version do
// not end the walk, so a wrong word after them still makes the usage wrong.
ParsedArguments parseBatchArguments(const std::vector<std::string>& args) {
    BatchRequest r;
    bool scaleGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--scale" || a.rfind("--scale=", 0) == 0) {
            std::string value;
            // 8 is the length of "--scale=". A missing value stays empty and is refused below.
            if (a != "--scale")
                value = a.substr(8);
            else if (i + 1 < args.size())
                value = args[++i];
            if (scaleGiven)
                return {std::nullopt, "Opsi --scale diberikan lebih dari sekali."};
            if (value != "1" && value != "2" && value != "4")
                return {std::nullopt,
                        "Opsi --scale menerima 1, 2 atau 4, bukan \"" + value + "\"."};
            // Safe for one digit only; the test above has limited the value to "1", "2" or "4".
            r.scale = value[0] - '0';
            scaleGiven = true;
            continue;
        }
        if (a == "--help" || a == "-h") {
            r.help = true;
            continue;
        }
        if (a == "--version") {
            r.version = true;
            continue;
        }
        if (a == "--annotated") {
            r.annotated = true;
            continue;
        }
        if (a == "--rancang") {
            r.rancang = true;
            continue;
        }
        if (a == "--diameter" || a.rfind("--diameter=", 0) == 0) {
            std::string value;
            // 11 is the length of "--diameter=".
            if (a != "--diameter")
                value = a.substr(11);
            else if (i + 1 < args.size())
                value = args[++i];
            if (r.diameter)
                return {std::nullopt, "Opsi --diameter diberikan lebih dari sekali."};
            // The member stays empty when the list is bad. The size test is then skipped and the
            // refusal after it answers.
            r.diameter = diameterList(value);
            if (r.diameter && r.diameter->size() > MAX_DIAMETER_RANCANG)
                return {std::nullopt, "Opsi --diameter menerima paling banyak " +
                                          std::to_string(MAX_DIAMETER_RANCANG) +
                                          " diameter, bukan " + std::to_string(r.diameter->size()) +
                                          "."};
            if (!r.diameter)
                return {std::nullopt, "Opsi --diameter menerima diameter tulangan dalam mm, "
                                      "bilangan positif dipisah koma (mis. 16,19,22), bukan \"" +
                                          value + "\"."};
            continue;
        }
        std::string value;
        if (optionValue(args, i, "--penampang", value)) {
            if (r.penampang)
                return {std::nullopt, "Opsi --penampang diberikan lebih dari sekali."};
            // The name is what follows the last ':', so that a path may hold one.
            const std::size_t colon = value.rfind(':');
            // Refuses a missing colon, an empty file name and an empty section name.
            if (colon == std::string::npos || colon == 0 || colon + 1 == value.size())
                return {std::nullopt, "Opsi --penampang memerlukan BERKAS:NAMA, mis. "
                                      "penampang.csv:K1, bukan \"" +
                                          value + "\"."};
            // For "penampang.csv:K1" the colon is at 13, giving the file "penampang.csv" and the
            // name "K1"; "a:b:K1" gives "a:b" and "K1".
            r.penampang = std::filesystem::path(value.substr(0, colon));
            r.namaPenampang = value.substr(colon + 1);
            continue;
        }
        if (optionValue(args, i, "--aturan", value)) {
            if (r.aturan)
                return {std::nullopt, "Opsi --aturan diberikan lebih dari sekali."};
            r.aturan = aturanOption(value);
            if (!r.aturan)
                return {std::nullopt,
                        "Opsi --aturan menerima SNI2847-2019, ACI318-19 atau lama, bukan \"" +
                            value + "\"."};
            continue;
        }
        bool known = false;
        for (const PathOption& o : PATH_OPTIONS) {
            const std::string name = o.name;
            std::optional<std::string> value;
            if (a == name) {
                // Unlike optionValue, a missing or empty name is refused on the spot, so an empty
                // path never enters the request.
                if (i + 1 >= args.size() || args[i + 1].empty())
                    return {std::nullopt, "Opsi " + name + " memerlukan nama berkas."};
                value = args[++i];
            } else if (a.rfind(name + "=", 0) == 0) {
                value = a.substr(name.size() + 1);
                if (value->empty())
                    return {std::nullopt, "Opsi " + name + " memerlukan nama berkas."};
            } else {
                // Goes on to the next table row, not to the next argument.
                continue;
            }
            // Tests whether the member chosen by the row already holds a path, which makes a
            // repeated option an error instead of letting the last one win.
            if (r.*o.target)
                return {std::nullopt, "Opsi " + name + " diberikan lebih dari sekali."};
            r.*o.target = std::filesystem::path(*value);
            known = true;
            break;
        }
        // Also catches stray words without dashes and switches given a value, such as
        // "--rancang=ya".
        if (!known)
            return {std::nullopt, "Argumen tidak dikenal: \"" + a + "\"."};
    }
    // The order of these four checks decides which message appears when several rules are broken
    // at once.
    if (std::string kinds = checkFileKinds(r, scaleGiven); !kinds.empty())
        return {std::nullopt, kinds};
    if (std::string design = checkRancang(r); !design.empty())
        return {std::nullopt, design};
    if (std::string section = checkPenampang(r); !section.empty())
        return {std::nullopt, section};
    if (std::string project = checkProyek(r); !project.empty())
        return {std::nullopt, project};
    return {r, {}};
}

// Looks at --diagram and --pdf, and returns the first clash found as a message ready to print.
// Paths are taken relative to folder; an absolute one replaces it when joined.
std::optional<std::string> checkExportTargets(const BatchRequest& r,
                                              const std::filesystem::path& folder) {
    struct Named {
        const char* option;
        std::filesystem::path path;
    };
    std::vector<Named> targets;
    if (r.diagram)
        targets.push_back({"--diagram", *r.diagram});
    if (r.pdf)
        targets.push_back({"--pdf", *r.pdf});
    // These three names are protected in every run, also with --penampang. own and whats run in
    // parallel, so anything added to one needs its partner in the other.
    std::vector<std::filesystem::path> own = {std::string(DEFAULT_FILE_NAME),
                                              std::string(REPORT_FILE_NAME),
                                              std::string(BEBAN_FILE_NAME)};
    // An empty entry makes the message quote the file's own name instead of a description.
    std::vector<std::string> whats = {"", "", ""};
    if (r.loads) {
        own.push_back(*r.loads);
        whats.push_back("berkas beban --loads");
    }
    if (r.penampang) {
        own.push_back(*r.penampang);
        whats.push_back("tabel penampang --penampang");
    }
    auto same = [&](const std::filesystem::path& a, const std::filesystem::path& b) {
        // The comparison of normalized names works without the files existing, so "./default.txt"
        // equals "default.txt" before anything is written. leadToSameFile is asked only when the
        // spellings differ.
        return (folder / a).lexically_normal() == (folder / b).lexically_normal() ||
               leadToSameFile(folder / a, folder / b);
    };
    for (const Named& t : targets) {
        for (std::size_t k = 0; k < own.size(); ++k) {
            if (!same(t.path, own[k]))
                continue;
            const std::string what = !whats[k].empty()
                                         ? whats[k]
                                         : "\"" + own[k].string() + "\", berkas perhitungan ini";
            return "Opsi " + std::string(t.option) + ": \"" + t.path.string() + "\" menunjuk ke " +
                   what + "; berkas itu tidak boleh ditimpa, pilih nama lain.";
        }
    }
    // Two targets mean both options were given, --diagram first. The clash is possible because a
    // diagram may be a .pdf too: "--diagram a.pdf --pdf a.pdf" passes the checks on file kinds.
    if (targets.size() == 2 && same(targets[0].path, targets[1].path))
        return "Opsi --diagram dan --pdf menunjuk ke berkas yang sama (\"" +
               targets[1].path.string() + "\"); pilih dua nama yang berbeda.";
    return std::nullopt;
}

// Written by hand, not built from PATH_OPTIONS, so a new option has to be added here and in the
// help text as well.
std::string batchUsageLine() {
    return "Pemakaian: kolom-batch [--loads BERKAS] [--diagram BERKAS [--scale N] [--annotated]] "
           "[--pdf BERKAS] [--rancang [--diameter D1,D2,...]] "
           "[--penampang BERKAS:NAMA --aturan ATURAN] [--proyek FOLDER [--xlsx BERKAS]] "
           "[--help] [--version]";
}

// Starts with the usage line, so the two texts cannot differ there. Limits and defaults are typed
// into the text: the most diameters allowed must be kept in step with MAX_DIAMETER_RANCANG, which
// the parser uses.
std::string batchHelpText() {
    return batchUsageLine() +
           "\n"
           "\n"
           "Menghitung ulang kolom dari \"default.txt\" di folder saat ini tanpa jendela:\n"
           "menulis \"Kolom.out\" dan \"default.txt\" baru, atau tidak mengubah berkas apa pun\n"
           "bila ada masalah.\n"
           "\n"
           "Tanpa argumen: hanya perhitungan ulang; tidak mencetak apa pun bila berhasil.\n"
           "\n"
           "Opsi:\n"
           "  --loads BERKAS    memeriksa setiap beban dalam BERKAS (CSV: nama,Pu,Mu)\n"
           "                    terhadap kurva rencana; hasilnya CSV di keluaran standar;\n"
           "                    dengan nama,Pu,Mux,Muy terhadap permukaan rencana biaksial\n"
           "  --diagram BERKAS  menyimpan diagram interaksi; jenisnya menurut akhiran\n"
           "                    nama: .svg, .pdf atau .png\n"
           "  --scale N         piksel per piksel gambar untuk diagram .png: 1, 2 atau 4\n"
           "                    (bawaan 1)\n"
           "  --annotated       diagram dengan sumbu bernilai, legenda dan keterangan\n"
           "                    kolom, aturan dan tanggal, berlatar putih\n"
           "  --pdf BERKAS      menyimpan laporan A4 yang dapat dicetak sebagai PDF\n"
           "                    (akhiran .pdf)\n"
           "  --rancang         mencari tata letak tulangan teringan yang memikul semua\n"
           "                    beban dari \"beban.csv\" atau --loads BERKAS; hasilnya CSV\n"
           "                    sepuluh tata letak terbaik; \"default.txt\" tetap memuat\n"
           "                    tulangan yang diketik\n"
           "  --diameter D,...  diameter tulangan (mm) yang dicoba oleh --rancang (bawaan\n"
           "                    10,13,16,19,22,25,29,32,36,40; paling banyak 50)\n"
           "  --penampang BERKAS:NAMA\n"
           "                    memakai penampang NAMA dari tabel BERKAS (penampang.csv:\n"
           "                    persegi, bulat atau poligon) sebagai ganti \"default.txt\";\n"
           "                    \"default.txt\" dan \"Kolom.out\" tidak dibaca dan tidak\n"
           "                    ditulis; bersama --loads, --diagram atau --pdf; CSV --loads\n"
           "                    selalu nama,Pu,Mux,Muy,...; --rancang --loads BERKAS mencari\n"
           "                    tata letak persegi (nx, ny) atau bulat (n batang)\n"
           "  --aturan ATURAN   aturan untuk --penampang: SNI2847-2019, ACI318-19 atau\n"
           "                    lama (lama hanya untuk persegi dengan tata letak formulir)\n"
           "  --proyek FOLDER   memeriksa setiap beban setiap kolom proyek di FOLDER\n"
           "                    (penampang.csv, kolom.csv, tabel gaya, proyek.ini);\n"
           "                    menulis FOLDER/hasil.csv dan FOLDER/ringkasan.csv dan\n"
           "                    mencetak ringkasan; dengan --rancang juga FOLDER/rancang.csv,\n"
           "                    tata letak teringan per jenis penampang\n"
           "  --xlsx BERKAS     dengan --proyek: kedua tabel sebagai buku kerja .xlsx,\n"
           "                    baris tidak aman berwarna; --pdf BERKAS menulis laporan\n"
           "                    proyek\n"
           "  --help            menampilkan teks ini\n"
           "  --version         menampilkan versi program\n"
           "\n"
           "Dengan --diagram atau --pdf berkas itu ditulis bersama \"Kolom.out\" dan\n"
           "\"default.txt\": semuanya, atau tidak satu pun bila ada yang gagal. Tidak perlu\n"
           "layar; bila QT_QPA_PLATFORM tidak diatur, platform offscreen dipakai. Diagram\n"
           "dan laporan memuat beban dari \"beban.csv\" di folder, atau dari --loads BERKAS\n"
           "bila diberikan (maka CSV pemeriksaannya juga dicetak).\n"
           "\n"
           "Bila \"kolom.ini\" di folder menghidupkan kelangsingan ([kelangsingan],\n"
           "aktif = ya), momen setiap beban diperbesar lebih dulu; daftar beban boleh memuat\n"
           "kolom M1 (atau M1x, M1y) dan beta_dns, dan CSV-nya memuat Mc dan delta.\n"
           "\n"
           "Status keluar:\n"
           "  0  berhasil (semua beban yang diperiksa aman; dengan --rancang: ada tata\n"
           "     letak yang memikul semua beban)\n"
           "  1  masukan ditolak, berkas tidak dapat dibaca/ditulis, atau folder sedang\n"
           "     dipakai program Kolom lain lebih dari 5 detik; tidak ada berkas yang\n"
           "     diubah, alasannya di keluaran galat standar; juga bila keluaran standar\n"
           "     tidak dapat ditulis (berkas-berkas sudah ditulis)\n"
           "  2  pemakaian salah, juga akhiran nama berkas yang tidak dikenal, daftar\n"
           "     beban kosong untuk --rancang, atau berkas --diagram/--pdf yang sama\n"
           "     dengan \"default.txt\", \"Kolom.out\", \"beban.csv\", berkas --loads atau\n"
           "     berkas yang lain (juga lewat tautan)\n"
           "  3  sedikitnya satu beban yang diperiksa tidak aman (--loads, --proyek, atau\n"
           "     daftar beban bersama --diagram/--pdf); dengan --rancang: tidak ada tata\n"
           "     letak yang memikul semua beban\n";
}

} // namespace kolom
