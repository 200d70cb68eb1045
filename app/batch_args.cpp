#include "app/batch_args.h"

#include <cctype>

namespace kolom {

namespace {

struct PathOption {
    const char* name;
    std::optional<std::filesystem::path> BatchRequest::*target;
};

constexpr PathOption PATH_OPTIONS[] = {
    {"--loads", &BatchRequest::loads},
    {"--diagram", &BatchRequest::diagram},
    {"--pdf", &BatchRequest::pdf},
};

std::string lowerExtension(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// The file names must say a kind of file that can be written; wrong usage otherwise.
std::string checkFileKinds(const BatchRequest& r, bool scaleGiven) {
    if (r.diagram) {
        const std::string ext = lowerExtension(*r.diagram);
        if (ext != ".svg" && ext != ".pdf" && ext != ".png")
            return "Opsi --diagram: jenis berkas \"" + r.diagram->filename().string() +
                   "\" tidak dikenal; akhiran nama harus .svg, .pdf atau .png.";
    }
    if (r.pdf && lowerExtension(*r.pdf) != ".pdf")
        return "Opsi --pdf: berkas \"" + r.pdf->filename().string() + "\" harus berakhiran .pdf.";
    if (scaleGiven && (!r.diagram || lowerExtension(*r.diagram) != ".png"))
        return "Opsi --scale hanya berlaku bersama --diagram dengan berkas .png.";
    if (r.annotated && !r.diagram)
        return "Opsi --annotated hanya berlaku bersama --diagram.";
    return {};
}

} // namespace

ParsedArguments parseBatchArguments(const std::vector<std::string>& args) {
    BatchRequest r;
    bool scaleGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--scale" || a.rfind("--scale=", 0) == 0) {
            std::string value;
            if (a != "--scale")
                value = a.substr(8);
            else if (i + 1 < args.size())
                value = args[++i];
            if (scaleGiven)
                return {std::nullopt, "Opsi --scale diberikan lebih dari sekali."};
            if (value != "1" && value != "2" && value != "4")
                return {std::nullopt,
                        "Opsi --scale menerima 1, 2 atau 4, bukan \"" + value + "\"."};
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
        bool known = false;
        for (const PathOption& o : PATH_OPTIONS) {
            const std::string name = o.name;
            std::optional<std::string> value;
            if (a == name) {
                if (i + 1 >= args.size() || args[i + 1].empty())
                    return {std::nullopt, "Opsi " + name + " memerlukan nama berkas."};
                value = args[++i];
            } else if (a.rfind(name + "=", 0) == 0) {
                value = a.substr(name.size() + 1);
                if (value->empty())
                    return {std::nullopt, "Opsi " + name + " memerlukan nama berkas."};
            } else {
                continue;
            }
            if (r.*o.target)
                return {std::nullopt, "Opsi " + name + " diberikan lebih dari sekali."};
            r.*o.target = std::filesystem::path(*value);
            known = true;
            break;
        }
        if (!known)
            return {std::nullopt, "Argumen tidak dikenal: \"" + a + "\"."};
    }
    if (std::string kinds = checkFileKinds(r, scaleGiven); !kinds.empty())
        return {std::nullopt, kinds};
    return {r, {}};
}

std::string batchUsageLine() {
    return "Pemakaian: kolom-batch [--loads BERKAS] [--diagram BERKAS [--scale N] [--annotated]] "
           "[--pdf BERKAS] [--help] [--version]";
}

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
           "  --help            menampilkan teks ini\n"
           "  --version         menampilkan versi program\n"
           "\n"
           "Dengan --diagram atau --pdf berkas itu ditulis bersama \"Kolom.out\" dan\n"
           "\"default.txt\": semuanya, atau tidak satu pun bila ada yang gagal. Tidak perlu\n"
           "layar; bila QT_QPA_PLATFORM tidak diatur, platform offscreen dipakai. Diagram\n"
           "dan laporan memuat beban dari \"beban.csv\" di folder, atau dari --loads BERKAS\n"
           "bila diberikan (maka CSV pemeriksaannya juga dicetak).\n"
           "\n"
           "Status keluar:\n"
           "  0  berhasil (dengan --loads: semua beban aman)\n"
           "  1  masukan ditolak atau berkas tidak dapat dibaca/ditulis; tidak ada berkas\n"
           "     yang diubah, alasannya di keluaran galat standar\n"
           "  2  pemakaian salah, juga akhiran nama berkas yang tidak dikenal\n"
           "  3  dengan --loads: sedikitnya satu beban tidak aman\n";
}

} // namespace kolom
