#pragma once
// Runs the poppler tools on a PDF file, as a reader of the file would see it.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace kolom::testing {

struct ToolRun {
    bool started = false;
    int exitCode = -1;
    QString output;
};

inline ToolRun runTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    ToolRun r;
    r.started = p.waitForStarted(10000);
    if (!r.started)
        return r;
    p.waitForFinished(60000);
    r.exitCode = p.exitCode();
    r.output = QString::fromUtf8(p.readAllStandardOutput());
    return r;
}

// "Pages:", "Page size:" and the other lines of pdfinfo.
inline ToolRun pdfInfo(const QString& file) {
    return runTool(QStringLiteral("pdfinfo"), {file});
}

// The text of one page (from 1), or of every page when page is 0, in reading layout.
inline ToolRun pdfText(const QString& file, int page = 0) {
    QStringList args{QStringLiteral("-layout")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
             << QString::number(page);
    args << file << QStringLiteral("-");
    return runTool(QStringLiteral("pdftotext"), args);
}

} // namespace kolom::testing
