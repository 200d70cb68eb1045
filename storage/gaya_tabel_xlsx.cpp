// The cells of an XLSX workbook, read with libzip and expat: the workbook's list of sheets,
// its relations to find the sheet's part, the shared strings, and the sheet's cells.

#include "storage/gaya_tabel.h"

#include <expat.h>
#include <zip.h>

#include <memory>

namespace kolom {

namespace {

// Compared exactly, case and spaces included, against the sheet names of the workbook. When no
// name matches, bacaSelXlsx falls back to the first sheet listed.
constexpr char NAMA_LEMBAR[] = "Element Forces - Columns";

// The element's name without its namespace prefix.
std::string_view lokal(const XML_Char* name) {
    // The result is a view into expat's own string, so "r:id" becomes "id" without a copy; it must
    // not be kept after the handler returns.
    std::string_view n(name);
    const std::size_t colon = n.find(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

const char* atribut(const XML_Char** attrs, std::string_view nama) {
    // Expat passes attributes as alternating name and value pointers closed by a null, hence the
    // step of two. The whole local name must match, case included: asking for "id" finds "r:id"
    // but not "sheetId". The first match wins, and nullptr means the attribute is absent.
    for (int i = 0; attrs[i] != nullptr; i += 2)
        if (lokal(attrs[i]) == nama)
            return attrs[i + 1];
    return nullptr;
}

struct Zip {
    zip_t* z = nullptr;
    // zip_discard closes the archive without writing anything back, which suits one opened from a
    // buffer for reading only.
    ~Zip() {
        if (z != nullptr)
            zip_discard(z);
    }
};

// Streams one part of the archive through an expat parser, refusing what is encrypted or
// unpacks to more than the caps allow.
class Arsip {
public:
    explicit Arsip(std::string_view bytes) {
        zip_error_t err;
        zip_error_init(&err);
        // The 0 tells libzip not to free the buffer. It does not copy it either, so the bytes must
        // outlive this object.
        zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &err);
        if (src == nullptr) {
            kesalahan_ = "bukan berkas XLSX yang dapat dibaca.";
            zip_error_fini(&err);
            return;
        }
        zip_.z = zip_open_from_source(src, ZIP_RDONLY, &err);
        if (zip_.z == nullptr) {
            // An opened archive takes over the source, but after a failed open it still belongs to
            // the caller and has to be freed here.
            zip_source_free(src);
            kesalahan_ = "bukan berkas XLSX (arsip zip) yang utuh.";
        }
        zip_error_fini(&err);
    }

    const std::string& kesalahan() const { return kesalahan_; }
    bool ada(const std::string& nama) const {
        return zip_.z != nullptr && zip_name_locate(zip_.z, nama.c_str(), 0) >= 0;
    }

    // Parses the part with handlers on `parser`; false with kesalahan() set on failure.
    bool urai(const std::string& nama, XML_Parser parser) {
        // Needs an opened archive: unlike ada(), this does not test for null, so the caller must
        // look at kesalahan() after construction and stop if it is set.
        const zip_int64_t idx = zip_name_locate(zip_.z, nama.c_str(), 0);
        if (idx < 0) {
            kesalahan_ = "bagian \"" + nama + "\" tidak ada di dalam berkas XLSX.";
            return false;
        }
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip_.z, static_cast<zip_uint64_t>(idx), 0, &st) != 0) {
            kesalahan_ = "bagian \"" + nama + "\" tidak dapat dibaca.";
            return false;
        }
        // libzip marks in `valid` which fields of the stat it filled in, so each bit is tested
        // before its field is used.
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && st.encryption_method != ZIP_EM_NONE) {
            kesalahan_ = "berkas XLSX terenkripsi (berkata sandi); simpan tanpa sandi.";
            return false;
        }
        if ((st.valid & ZIP_STAT_SIZE) != 0 && st.size > MAX_XLSX_BAGIAN_BYTES) {
            kesalahan_ = besar(nama);
            return false;
        }
        // The deleter closes the entry on each of the returns below, and always before the archive
        // itself is discarded.
        std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> f(
            zip_fopen_index(zip_.z, static_cast<zip_uint64_t>(idx), 0), zip_fclose);
        if (!f) {
            const int code = zip_error_code_zip(zip_get_error(zip_.z));
            kesalahan_ =
                code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_ENCRNOTSUPP
                    ? "berkas XLSX terenkripsi (berkata sandi); simpan tanpa sandi."
                    : "bagian \"" + nama + "\" tidak dapat dibuka.";
            return false;
        }
        char buf[1 << 16];
        std::size_t dibaca = 0;
        // Reads up to 64 KiB at a time. A read of 0 bytes is the end of the part and still goes to
        // XML_Parse, as the final chunk: only then can expat report a document that breaks off
        // with elements still open. Success is returned after that call, not before.
        while (true) {
            const zip_int64_t n = zip_fread(f.get(), buf, sizeof buf);
            if (n < 0) {
                kesalahan_ = "bagian \"" + nama + "\" rusak.";
                return false;
            }
            dibaca += static_cast<std::size_t>(n);
            total_ += static_cast<std::size_t>(n);
            // The declared size may lie: the cap holds on what is unpacked.
            if (dibaca > MAX_XLSX_BAGIAN_BYTES || total_ > MAX_XLSX_TOTAL_BYTES) {
                kesalahan_ = besar(nama);
                return false;
            }
            if (XML_Parse(parser, buf, static_cast<int>(n), n == 0) == XML_STATUS_ERROR) {
                // XML_StopParser surfaces as this error, and Sheet::stop uses it as well as the
                // DOCTYPE handler. For a stopped sheet the text set here is therefore misleading,
                // which is why bacaSelXlsx looks at sheet.kesalahan first.
                if (XML_GetErrorCode(parser) == XML_ERROR_ABORTED) {
                    kesalahan_ = "bagian \"" + nama +
                                 "\" memuat deklarasi DOCTYPE, yang tidak dipakai berkas XLSX.";
                    return false;
                }
                kesalahan_ = "bagian \"" + nama + "\" bukan XML yang sah (baris " +
                             std::to_string(XML_GetCurrentLineNumber(parser)) +
                             "): " + XML_ErrorString(XML_GetErrorCode(parser)) + ".";
                return false;
            }
            if (n == 0)
                return true;
        }
    }

private:
    static std::string besar(const std::string& nama) {
        return "bagian \"" + nama + "\" terlalu besar bila dibuka (lebih dari " +
               std::to_string(MAX_XLSX_BAGIAN_BYTES / (1024 * 1024)) +
               " MiB); berkas tidak dibaca.";
    }

    Zip zip_;
    std::string kesalahan_;
    // Bytes unpacked over all calls of urai on this archive, so that several parts, each below its
    // own cap, still share one limit.
    std::size_t total_ = 0;
};

// An expat parser that takes no document type: no entities to expand.
struct Parser {
    // Owned by this struct: the destructor frees it, so a copy would free it twice.
    XML_Parser p;
    Parser() : p(XML_ParserCreate("UTF-8")) {}
    ~Parser() { XML_ParserFree(p); }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;
    // Connects the parser to a collector T, which must have a `parser` field and the methods
    // mulai, akhir and teks. The lambdas capture nothing, as expat takes plain C function
    // pointers; the collector travels as user data instead. It must therefore stay at the same
    // address until parsing ends.
    template <class T> void handlers(T* t) {
        t->parser = p;
        XML_SetUserData(p, t);
        XML_SetElementHandler(
            p,
            [](void* ud, const XML_Char* n, const XML_Char** a) {
                static_cast<T*>(ud)->mulai(lokal(n), a);
            },
            [](void* ud, const XML_Char* n) { static_cast<T*>(ud)->akhir(lokal(n)); });
        XML_SetStartDoctypeDeclHandler(
            p, [](void* ud, const XML_Char*, const XML_Char*, const XML_Char*, int) {
                XML_StopParser(static_cast<T*>(ud)->parser, XML_FALSE);
            });
        // Expat may deliver one run of text in several pieces, so a collector has to append in
        // teks rather than assign.
        XML_SetCharacterDataHandler(p, [](void* ud, const XML_Char* s, int len) {
            static_cast<T*>(ud)->teks(std::string_view(s, static_cast<std::size_t>(len)));
        });
    }
};

struct Workbook {
    XML_Parser parser = nullptr;
    // Kept in workbook order, because the first entry is the fallback choice. A missing attribute
    // is stored as an empty string.
    std::vector<std::pair<std::string, std::string>> lembar; // name, relation id
    void mulai(std::string_view n, const XML_Char** a) {
        if (n != "sheet")
            return;
        const char* name = atribut(a, "name");
        const char* id = atribut(a, "id");
        lembar.emplace_back(name ? name : "", id ? id : "");
    }
    void akhir(std::string_view) {}
    void teks(std::string_view) {}
};

struct Relasi {
    XML_Parser parser = nullptr;
    std::vector<std::pair<std::string, std::string>> target; // id, target
    void mulai(std::string_view n, const XML_Char** a) {
        if (n != "Relationship")
            return;
        // Attribute names are matched by case: relations spell it "Id", while the sheet element in
        // the workbook uses "id".
        const char* id = atribut(a, "Id");
        const char* t = atribut(a, "Target");
        target.emplace_back(id ? id : "", t ? t : "");
    }
    void akhir(std::string_view) {}
    void teks(std::string_view) {}
};

struct SharedStrings {
    XML_Parser parser = nullptr;
    std::vector<std::string> s;
    std::string cur;
    bool inT = false;
    int phonetic = 0; // text inside rPh is a reading aid, not the cell's text
    // The text of one "si" may be split over several "t" elements when parts of it are formatted
    // differently. They are joined in `cur`: "El" followed by "ement" gives "Element".
    void mulai(std::string_view n, const XML_Char**) {
        if (n == "si")
            cur.clear();
        else if (n == "rPh")
            ++phonetic;
        else if (n == "t")
            inT = phonetic == 0;
    }
    void akhir(std::string_view n) {
        // Pushes one entry per "si", an empty one included, since cells refer to these strings by
        // position and a skipped entry would shift the later ones.
        if (n == "si")
            s.push_back(std::move(cur));
        else if (n == "rPh")
            --phonetic;
        else if (n == "t")
            inT = false;
    }
    void teks(std::string_view t) {
        if (inT)
            cur += t;
    }
};

// "BC12" → column 54 (from 0 in `kol`), row 12; false without letters.
bool referensi(const char* r, std::size_t& kol, std::size_t& baris) {
    // Letters count as digits 1 to 26 in base 26: B is 2 and C is 3, so "BC" is 2 * 26 + 3 = 55,
    // less one for the index. Reading stops after four letters, which is enough to be refused:
    // even "AAAA" gives index 18278, beyond MAX_KOLOM_XLSX. The digit limit likewise keeps the row
    // from overflowing. Without digits the row is 0.
    std::size_t c = 0;
    std::size_t i = 0;
    for (; r[i] >= 'A' && r[i] <= 'Z' && i < 4; ++i)
        c = c * 26 + static_cast<std::size_t>(r[i] - 'A' + 1);
    if (i == 0)
        return false;
    std::size_t b = 0;
    std::size_t digits = 0;
    for (; r[i] >= '0' && r[i] <= '9' && digits < 8; ++i, ++digits)
        b = b * 10 + static_cast<std::size_t>(r[i] - '0');
    kol = c - 1;
    baris = b;
    return true;
}

// A table of forces has a few dozen columns at most; a wider reference is refused.
constexpr std::size_t MAX_KOLOM_XLSX = 16384;
constexpr std::size_t MAX_BARIS_XLSX = 1048576;

struct Sheet {
    XML_Parser parser = nullptr;
    const std::vector<std::string>* shared = nullptr;
    std::vector<std::vector<std::string>> rows;
    std::string kesalahan;
    std::size_t row = 0; // the current row, from 1
    // Counts gaps too, because a row is stored up to its last used column: a lone cell in column F
    // costs six.
    std::size_t sel = 0; // the cells held, to the last one used in each row
    std::size_t col = 0;
    std::string type;
    std::string val;
    bool inV = false, inIs = false, inT = false, inCell = false;
    int phonetic = 0;

    // Keeps the first reason, as expat may still deliver an event after being stopped, such as the
    // end of an empty element.
    void stop(std::string why) {
        if (kesalahan.empty())
            kesalahan = std::move(why);
        XML_StopParser(parser, XML_FALSE);
    }

    void mulai(std::string_view n, const XML_Char** a) {
        if (n == "row") {
            const char* r = atribut(a, "r");
            std::size_t next = row + 1;
            if (r != nullptr) {
                next = 0;
                // Stops once the number has passed the limit, so a long run of digits cannot
                // overflow. Text that does not start with a digit gives 0, which the next check
                // refuses.
                for (const char* q = r; *q >= '0' && *q <= '9' && next <= MAX_BARIS_XLSX; ++q)
                    next = next * 10 + static_cast<std::size_t>(*q - '0');
            }
            if (next <= row || next > MAX_BARIS_XLSX)
                return stop("nomor baris lembar tidak berurutan atau di luar batas.");
            row = next;
            col = 0;
            // Rows the sheet leaves out become empty vectors, so an index always equals the row
            // number less one: after row 3, a row numbered 7 adds empty entries for 4 to 6.
            if (rows.size() < row)
                rows.resize(row);
        } else if (n == "c") {
            const char* r = atribut(a, "r");
            // A cell without an address takes the column after the previous cell, which akhir
            // leaves in `col`.
            std::size_t k = col, b = row;
            if (r != nullptr && !referensi(r, k, b))
                return stop("sel dengan alamat \"" + std::string(r).substr(0, 12) +
                            "\" tidak dikenal.");
            if (k >= MAX_KOLOM_XLSX)
                return stop("sel di luar kolom lembar yang ada.");
            if (row == 0) {
                row = b == 0 ? 1 : b;
                rows.resize(row);
            }
            col = k;
            const char* t = atribut(a, "t");
            type = t ? t : "n";
            val.clear();
            // Set only once the address is accepted, so that the late end event of a refused cell
            // stores nothing.
            inCell = true;
        } else if (n == "v" && inCell) {
            inV = true;
        } else if (n == "is" && inCell) {
            inIs = true;
        } else if (n == "rPh") {
            ++phonetic;
        } else if (n == "t" && inIs) {
            inT = phonetic == 0;
        }
    }

    void akhir(std::string_view n) {
        if (n == "v") {
            inV = false;
        } else if (n == "is") {
            inIs = false;
        } else if (n == "t") {
            inT = false;
        } else if (n == "rPh") {
            --phonetic;
        } else if (n == "c" && inCell) {
            inCell = false;
            std::string text;
            // Type "s" holds an index into the shared strings; for other types the collected text
            // is the value itself. An empty index is refused. The test against the list size
            // inside the loop ends the reading of long numbers before `i` can overflow.
            if (type == "s") {
                std::size_t i = 0;
                bool ok = !val.empty();
                for (char ch : val) {
                    if (ch < '0' || ch > '9' || i > shared->size()) {
                        ok = false;
                        break;
                    }
                    i = i * 10 + static_cast<std::size_t>(ch - '0');
                }
                if (!ok || i >= shared->size())
                    return stop("sel " + std::to_string(row) +
                                " menunjuk ke teks bersama yang tidak ada.");
                text = (*shared)[i];
            } else {
                text = std::move(val);
            }
            std::vector<std::string>& r = rows[row - 1];
            if (r.size() <= col) {
                // Adds only the growth: a row of 2 cells receiving column index 5 grows to 6, so 4
                // are counted. The cap is checked before the resize, so the memory is not taken
                // first. A column given twice keeps the later text.
                sel += col + 1 - r.size();
                if (sel > MAX_XLSX_SEL)
                    return stop("lembar memuat lebih dari " + std::to_string(MAX_XLSX_SEL) +
                                " sel; berkas tidak dibaca.");
                r.resize(col + 1);
            }
            r[col] = std::move(text);
            ++col;
        }
    }

    void teks(std::string_view t) {
        // Text outside "v" and inline "t", such as a formula, is ignored.
        if (inV || inT)
            val += t;
    }
};

std::string bagianDari(std::string target) {
    // Names in the archive have no leading slash, and a relative target is relative to the
    // workbook's folder: both "/xl/worksheets/sheet1.xml" and "worksheets/sheet1.xml" give
    // "xl/worksheets/sheet1.xml".
    if (!target.empty() && target.front() == '/')
        return target.substr(1);
    return "xl/" + target;
}

} // namespace

// The parts are read in order of need: the workbook gives the relation id, the relations give the
// part, and the shared strings must be complete before the sheet's cells look them up. Any failure
// returns one message and no rows. Rows in the result may differ in length.
SelXlsx bacaSelXlsx(std::string_view bytes) {
    SelXlsx out;
    Arsip arsip(bytes);
    auto gagal = [&](const std::string& why) {
        out.kesalahan.push_back(why);
        out.baris.clear();
        return out;
    };
    if (!arsip.kesalahan().empty())
        return gagal(arsip.kesalahan());

    if (!arsip.ada("xl/workbook.xml"))
        return gagal("bukan berkas XLSX: bagian \"xl/workbook.xml\" tidak ada.");
    Workbook wb;
    {
        Parser p;
        p.handlers(&wb);
        if (!arsip.urai("xl/workbook.xml", p.p))
            return gagal(arsip.kesalahan());
    }
    if (wb.lembar.empty())
        return gagal("buku kerja tidak memuat lembar apa pun.");
    std::size_t pilih = 0;
    for (std::size_t i = 0; i < wb.lembar.size(); ++i)
        if (wb.lembar[i].first == NAMA_LEMBAR) {
            pilih = i;
            break;
        }
    Relasi rel;
    {
        Parser p;
        p.handlers(&rel);
        if (!arsip.urai("xl/_rels/workbook.xml.rels", p.p))
            return gagal(arsip.kesalahan());
    }
    std::string bagian;
    // No break, so the last relation wins if an id is repeated.
    for (const auto& [id, target] : rel.target)
        if (id == wb.lembar[pilih].second)
            bagian = bagianDari(target);
    if (bagian.empty())
        return gagal("lembar \"" + wb.lembar[pilih].first + "\" tidak ditemukan di dalam berkas.");

    SharedStrings ss;
    // This part is optional, as a workbook without shared text may leave it out. The list is then
    // empty, and a cell pointing into it is refused.
    if (arsip.ada("xl/sharedStrings.xml")) {
        Parser p;
        p.handlers(&ss);
        if (!arsip.urai("xl/sharedStrings.xml", p.p))
            return gagal(arsip.kesalahan());
    }
    Sheet sheet;
    sheet.shared = &ss.s;
    {
        Parser p;
        p.handlers(&sheet);
        const bool ok = arsip.urai(bagian, p.p);
        if (!sheet.kesalahan.empty())
            return gagal("lembar \"" + wb.lembar[pilih].first + "\": " + sheet.kesalahan);
        if (!ok)
            return gagal(arsip.kesalahan());
    }
    out.baris = std::move(sheet.rows);
    return out;
}

} // namespace kolom
