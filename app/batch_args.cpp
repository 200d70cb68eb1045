#include "app/batch_args.h"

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

} // namespace

ParsedArguments parseBatchArguments(const std::vector<std::string>& args) {
    BatchRequest r;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            r.help = true;
            continue;
        }
        if (a == "--version") {
            r.version = true;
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
    return {r, {}};
}

std::string batchUsageLine() {
    return "Pemakaian: kolom-batch [--loads BERKAS] [--diagram BERKAS] [--pdf BERKAS] "
           "[--help] [--version]";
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
           "                    terhadap kurva rencana; hasilnya CSV di keluaran standar\n"
           "  --diagram BERKAS  menyimpan diagram interaksi; jenisnya menurut akhiran\n"
           "                    nama: .svg, .pdf atau .png\n"
           "  --pdf BERKAS      menyimpan laporan yang dapat dicetak sebagai PDF\n"
           "  --help            menampilkan teks ini\n"
           "  --version         menampilkan versi program\n"
           "\n"
           "Status keluar:\n"
           "  0  berhasil (dengan --loads: semua beban aman)\n"
           "  1  masukan ditolak atau berkas tidak dapat dibaca/ditulis; tidak ada berkas\n"
           "     yang diubah, alasannya di keluaran galat standar\n"
           "  2  pemakaian salah\n"
           "  3  dengan --loads: sedikitnya satu beban tidak aman\n";
}

} // namespace kolom
