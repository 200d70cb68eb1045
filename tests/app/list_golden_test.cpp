// Every list kolom-batch writes, byte for byte against the stored files: the four layouts
// of --loads, --penampang, the project's hasil.csv, ringkasan.csv and rancang.csv, and the
// design search. KOLOM_WRITE_GOLDEN=1 writes the files instead.

#include "app/batch_args.h"
#include "app/batch_penampang.h"
#include "app/load_check.h"
#include "app/proyek.h"
#include "app/rancang.h"

#include "temp_folder.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace kolom {
namespace {

using testing::TempFolder;

// Each test fills a fresh temporary folder with the input texts below, calls the application's own
// functions on it in process, and hands the resulting text to compare, which checks it against the
// stored file of the given name. The tests share no state but these constant texts, so a change to
// one text can alter the stored files of several tests: the uniaxial list alone feeds seven of
// them. Within a folder the order of writes matters, because settings files added later apply only
// to the calls that follow.
void compare(const std::string& name, const std::string& actual) {
    const std::filesystem::path path = std::filesystem::path(KOLOM_TEST_DATA) / "lists" / name;
    // Only the presence of the variable counts, so a value of 0 also selects writing. This branch
    // returns before any check, so such a run compares nothing.
    if (std::getenv("KOLOM_WRITE_GOLDEN")) {
        std::filesystem::create_directories(path.parent_path());
        testing::writeFile(path, actual);
        return;
    }
    // A failed ASSERT leaves only this function, not the calling test, so one missing file does
    // not keep the later lists from being compared.
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_EQ(actual, testing::readFile(path)) << name;
}

// SNI and ACI differ only in the last line, so any difference between their stored lists comes
// from the rule set named there.
const std::string SNI =
    "400,600,50,50,22,4,4\r\n400,30\r\n0.65,0.9\r\n2\r\n0,0\r\nSNI2847-2019\r\n";
const std::string ACI = "400,600,50,50,22,4,4\r\n400,30\r\n0.65,0.9\r\n2\r\n0,0\r\nACI318-19\r\n";
// This input has no line naming a rule set, and its third line ends in 0.8 instead of 0.9.
const std::string LAMA = "400,600,50,50,22,4,4\r\n400,30\r\n0.65,0.8\r\n2\r\n0,0\r\n";

// Names that need quotes, loads on both sides of the boundary, on the axes and at the
// origin; the biaxial list also has loads without a moment about y.
constexpr char UNIAKSIAL[] = "nama,Pu,Mu\r\n"
                             "G1,2000,300\r\n"
                             "\"a,b\",1500,-200\r\n"
                             "\" spasi \",0,0\r\n"
                             "tarik,-500,50\r\n"
                             "luar,2000,900\r\n"
                             "lentur,0,-300\r\n"
                             "tekan,5000,0\r\n"
                             "\"kutip \"\"x\"\"\",1e3,1.50e2\r\n"
                             "tarik murni,-1000,0\r\n";
// Lines end in a bare LF here, while the uniaxial list uses CRLF, so both endings are read. B8 is
// B1 with both moments reversed, and the name in the last row needs its quotes because its comma
// would otherwise start a new field.
constexpr char BIAKSIAL[] = "nama,Pu,Mux,Muy\n"
                            "B1,2000,300,100\n"
                            "B2,1500,-200,0\n"
                            "B3,1000,0,-150\n"
                            "B4,0,0,0\n"
                            "B5,-300,40,0\n"
                            "B6,2500,250,250\n"
                            "B7,3000,100,0\n"
                            "B8,2000,-300,-100\n"
                            "\"B,9\",500,350,0\n";
// M1 and beta_dns may be blank, which is distinct from a written 0. Rows one and four mirror each
// other: -150/300 and 150/-300 both give a ratio of -0.5. The third row keeps that ratio and the
// same Pu but has a moment of only 10.
constexpr char LANGSING[] = "nama,Pu,Mu,M1,beta_dns\n"
                            "tunggal,2000,300,-150,\n"
                            "tanpa M1,2000,300,,0.5\n"
                            "minimum,2000,10,-5,\n"
                            "ganda,2000,-300,150,\n"
                            "nol,0,0,,\n"
                            "tidak stabil,9000,100,,\n";
// The first row gives the two axes end moment ratios of opposite sign: -150/300 = -0.5 about x and
// 50/100 = 0.5 about y. The next two rows load one axis each and leave the other axis's M1 blank.
constexpr char LANGSING_BIAKSIAL[] = "nama,Pu,Mux,Muy,M1x,M1y,beta_dns\n"
                                     "dua,2000,300,100,-150,50,\n"
                                     "x saja,2000,300,0,-150,,\n"
                                     "y saja,1500,0,120,,-60,0.4\n"
                                     "negatif,1800,-250,-80,100,,\n"
                                     "tidak stabil,9000,100,50,,,\n";

TEST(ListGolden, LoadListsInEveryLayoutUnderEveryRuleSet) {
    const struct {
        const char* name;
        const std::string& inputs;
    } rules[] = {{"sni", SNI}, {"aci", ACI}, {"lama", LAMA}};
    for (const auto& r : rules) {
        // A new folder for each rule set keeps the kolom.ini written late in one pass from
        // reaching the first two lists of the next.
        TempFolder dir;
        dir.write("default.txt", r.inputs);
        dir.write("u.csv", UNIAKSIAL);
        dir.write("b.csv", BIAKSIAL);
        dir.write("lu.csv", LANGSING);
        dir.write("lb.csv", LANGSING_BIAKSIAL);
        const std::string stem = std::string("loads_") + r.name;
        compare(stem + "_uniaksial.csv",
                runLoadCheck(dir.path(), "u.csv", NumberStyle::reference()).csv);
        compare(stem + "_biaksial.csv",
                runLoadCheck(dir.path(), "b.csv", NumberStyle::reference()).csv);
        // Written only after the two plain lists have run, since the settings reach runLoadCheck
        // through the folder and not through an argument.
        dir.write("kolom.ini", "[kelangsingan]\naktif = ya\nlu = 6000\nky = 1.2\n");
        compare(stem + "_langsing.csv",
                runLoadCheck(dir.path(), "lu.csv", NumberStyle::reference()).csv);
        compare(stem + "_langsing_biaksial.csv",
                runLoadCheck(dir.path(), "lb.csv", NumberStyle::reference()).csv);
    }
}

// Each shape fills only its own columns and leaves the rest blank, so the commas must still add up
// to 17 fields. L1 gives its corners and its bars as quoted lists of points parted by semicolons;
// its outline is a 600 by 200 foot with a 200 wide leg rising to 600.
constexpr char TABEL[] =
    "nama,bentuk,b,h,D,cx,cy,selimut,dia,nx,ny,n,titik,batang,sengkang,fc,fy\n"
    "K1,persegi,400,600,,50,50,,22,4,4,,,,,30,400\n"
    "B1,bulat,,,500,,,60,19,,,8,,,spiral,35,420\n"
    "L1,poligon,,,,,,,,,,,\"0 0; 600 0; 600 200; 200 200; 200 600; 0 600\","
    "\"50 50 19; 550 50 19; 550 150 19; 150 150 19; 150 550 19; 50 550 19\",,30,400\n";

TEST(ListGolden, SectionsOfTheTableWithBothLists) {
    TempFolder dir;
    dir.write("penampang.csv", TABEL);
    dir.write("u.csv", UNIAKSIAL);
    dir.write("b.csv", BIAKSIAL);
    for (const char* nama : {"K1", "B1", "L1"}) {
        for (const char* list : {"u", "b"}) {
            // Built anew in each pass, so no field carries over from the section or list before.
            BatchRequest r;
            r.penampang = "penampang.csv";
            r.namaPenampang = nama;
            // The rule set is given in the request, as this folder holds no default.txt.
            r.aturan = Aturan::SNI2847_2019;
            r.loads = std::string(list) + ".csv";
            compare(std::string("penampang_") + nama + "_" + list + ".csv",
                    runPenampangCheck(dir.path(), r).csv);
        }
    }
}

constexpr char PENAMPANG[] = "nama,bentuk,b,h,D,cx,cy,selimut,dia,nx,ny,n,titik,batang,sengkang,"
                             "fc,fy\n"
                             "K1,persegi,400,600,,50,50,,22,4,4,,,,,30,400\n"
                             "K2,persegi,500,500,,50,50,,19,4,4,,,,,30,400\n"
                             "B1,bulat,,,500,,,60,19,,,8,,,spiral,35,420\n";
// C1 stands on two storeys with the same section, so a label alone does not identify a column.
// Only C2 has its own lu.
constexpr char KOLOM[] = "lantai,label,penampang,lu\n"
                         "Story2,C1,K1,\n"
                         "Story1,C1,K1,\n"
                         "Story1,C2,K2,3500\n"
                         "Story1,\"C,3\",B1,\n";
constexpr char GAYA[] = "TABLE:  Element Forces - Columns\n"
                        "Story,Column,Unique Name,Output Case,Case Type,Step Type,Station,P,V2,V3,"
                        "T,M2,M3\n"
                        ",,,,,,mm,N,N,N,N-mm,N-mm,N-mm\n"
                        "Story1,C1,1,U1,Combination,,0,-2000000,0,0,0,50000000,300000000\n"
                        "Story2,C1,3,U1,Combination,,0,-900000,0,0,0,0,100000000.4\n"
                        "Story2,C1,3,\"U,2\",Combination,,0,-900000,0,0,0,0,-100000000\n"
                        "Story1,C1,1,U1,Combination,,3000,-1980000,0,0,0,-40000000,-250000000\n"
                        "Story1,C2,2,ENV,Combination,Max,0,-1500000,0,0,0,30000000,100000000\n"
                        "Story1,C2,2,ENV,Combination,Max,3500,-1480000,0,0,0,20000000,80000000\n"
                        "Story1,C2,2,ENV,Combination,Min,0,-5000000,0,0,0,-30000000,-100000000\n"
                        "Story1,C2,2,ENV,Combination,Min,3500,-4980000,0,0,0,-20000000,"
                        "150000000\n"
                        "Story1,\"C,3\",4,U1,Combination,,0,-1200000,0,0,0,0,120000000\n"
                        "Story1,\"C,3\",4,U3,Combination,,0,-3000000,0,0,0,80000000,60000000\n";

TEST(ListGolden, AProjectsTablesAndItsDesignByGroup) {
    TempFolder dir;
    dir.write("penampang.csv", PENAMPANG);
    dir.write("kolom.csv", KOLOM);
    dir.write("gaya.csv", GAYA);
    PermintaanProyek r;
    r.folder = dir.path();
    r.rancang = true;
    r.diameter = {16, 19, 22, 25};
    r.utas = 2;
    const ProyekOutcome out = runProyek(r);
    // The test stops here on any message, before reading tables that may not have been written.
    // The streamed front() is evaluated only when the check fails, that is, when there is a
    // message to show.
    ASSERT_TRUE(out.messages.empty()) << out.messages.front();
    // The project run leaves its tables in the folder, so they are read back from there and not
    // taken from the outcome.
    compare("proyek_hasil.csv", dir.read("hasil.csv"));
    compare("proyek_ringkasan.csv", dir.read("ringkasan.csv"));
    compare("proyek_rancang.csv", dir.read("rancang.csv"));
}

TEST(ListGolden, TheDesignSearchOfTheFolderAndOfTheTable) {
    TempFolder dir;
    dir.write("default.txt", SNI);
    dir.write("u.csv", UNIAKSIAL);
    dir.write("b.csv", BIAKSIAL);
    dir.write("penampang.csv", TABEL);
    const std::vector<double> dia = {16, 19, 22, 25};
    compare(
        "rancang_uniaksial.csv",
        runRancang(dir.path(), std::filesystem::path("u.csv"), dia, NumberStyle::reference()).csv);
    compare(
        "rancang_biaksial.csv",
        runRancang(dir.path(), std::filesystem::path("b.csv"), dia, NumberStyle::reference()).csv);
    // This search takes its section from row B1 of the table and its rule set from the request,
    // where the two searches above are given only the folder, a list and the diameters.
    BatchRequest t;
    t.penampang = "penampang.csv";
    t.namaPenampang = "B1";
    t.aturan = Aturan::SNI2847_2019;
    t.loads = "b.csv";
    t.rancang = true;
    compare("rancang_bulat.csv", runRancangPenampang(dir.path(), t, dia).csv);
    // Added last so that the searches above run in a folder without these settings. Unlike the
    // load list test, it sets no ky.
    dir.write("kolom.ini", "[kelangsingan]\naktif = ya\nlu = 6000\n");
    dir.write("lb.csv", LANGSING_BIAKSIAL);
    compare(
        "rancang_langsing_biaksial.csv",
        runRancang(dir.path(), std::filesystem::path("lb.csv"), dia, NumberStyle::reference()).csv);
}

} // namespace
} // namespace kolom
