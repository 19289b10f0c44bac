#include "platform/shell/open_with.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QMimeType>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <map>
#include <set>

namespace tb {

namespace {

using group_map = std::map<QString, std::map<QString, QString>>;

// The groups and keys of a desktop-style INI file (no escapes undone).
group_map read_groups(const QString& path) {
    group_map groups;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return groups;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    QString group;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0 || group.isEmpty()) continue;
        groups[group].emplace(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    return groups;
}

QStringList split_list(const QString& value) { return value.split(QLatin1Char(';'), Qt::SkipEmptyParts); }

QString env_or(const char* name, const QString& fallback) {
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? fallback : v;
}

QStringList config_dirs() {
    QStringList dirs{env_or("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config"))};
    dirs += env_or("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return dirs;
}

QStringList data_dirs() {
    QStringList dirs{env_or("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share"))};
    dirs += env_or("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"))
                .split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return dirs;
}

// Every application entry by desktop id; the first folder that has an id
// wins (the user's own before the system's).
std::map<QString, QString> desktop_files() {
    std::map<QString, QString> files;
    for (const QString& dir : data_dirs()) {
        const QString apps = dir + QStringLiteral("/applications");
        QDirIterator it(apps, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QString id = QDir(apps).relativeFilePath(path);
            id.replace(QLatin1Char('/'), QLatin1Char('-'));
            files.emplace(id, path);
        }
    }
    return files;
}

bool executable_found(const QString& try_exec) {
    if (try_exec.contains(QLatin1Char('/'))) return QFileInfo(try_exec).isExecutable();
    return !QStandardPaths::findExecutable(try_exec).isEmpty();
}

// The entry of the file, or false when it is not one to offer.
bool read_entry(const QString& id, const QString& path, open_with_program& out) {
    const group_map groups = read_groups(path);
    const auto g = groups.find(QStringLiteral("Desktop Entry"));
    if (g == groups.end()) return false;
    const auto& keys = g->second;
    auto value = [&keys](const char* key) {
        const auto k = keys.find(QString::fromLatin1(key));
        return k == keys.end() ? QString() : k->second;
    };
    if (value("Hidden") == QLatin1String("true")) return false;
    const QString type = value("Type");
    if (!type.isEmpty() && type != QLatin1String("Application")) return false;
    const QString name = value("Name"), exec = value("Exec"), try_exec = value("TryExec");
    if (name.isEmpty() || exec.isEmpty()) return false;
    if (!try_exec.isEmpty() && !executable_found(try_exec)) return false;
    out = {id.toStdString(), name.toStdString(), exec.toStdString()};
    return true;
}

// The types the extension stands for, its own name and its aliases.
QStringList mime_names(const std::string& ext) {
    QStringList names;
    const QMimeDatabase db;
    for (const QMimeType& t : db.mimeTypesForFileName(QStringLiteral("file") + QString::fromStdString(ext))) {
        names << t.name() << t.aliases();
    }
    names.removeDuplicates();
    return names;
}

// The general string escapes of a desktop file's value.
QString unescape_value(const QString& v) {
    QString out;
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v[i] != QLatin1Char('\\') || i + 1 == v.size()) {
            out += v[i];
            continue;
        }
        const QChar c = v[++i];
        if (c == QLatin1Char('s')) out += QLatin1Char(' ');
        else if (c == QLatin1Char('n')) out += QLatin1Char('\n');
        else if (c == QLatin1Char('t')) out += QLatin1Char('\t');
        else if (c == QLatin1Char('r')) out += QLatin1Char('\r');
        else if (c == QLatin1Char('\\')) out += QLatin1Char('\\');
        else out += QLatin1Char('\\'), out += c;
    }
    return out;
}

// The text in single quotes as a shell reads it back unchanged.
QString shell_quoted(const QString& text) {
    QString out = QStringLiteral("'");
    for (const QChar c : text) out += c == QLatin1Char('\'') ? QStringLiteral("'\\''") : QString(c);
    return out + QLatin1Char('\'');
}

}  // namespace

std::vector<open_with_program> open_with_programs(const std::string& ext) {
    const QStringList types = mime_names(ext);
    std::vector<QString> ids;
    std::set<QString> removed;
    auto add = [&ids](const QStringList& list) {
        for (const QString& id : list)
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    };
    // mimeapps.list: the config folders, then each data folder's
    // applications folder, in order of precedence.
    QStringList lists;
    for (const QString& dir : config_dirs()) lists << dir + QStringLiteral("/mimeapps.list");
    for (const QString& dir : data_dirs()) lists << dir + QStringLiteral("/applications/mimeapps.list");
    std::vector<group_map> parsed;
    for (const QString& file : lists) parsed.push_back(read_groups(file));
    for (const group_map& g : parsed) {
        const auto r = g.find(QStringLiteral("Removed Associations"));
        if (r == g.end()) continue;
        for (const QString& t : types) {
            const auto k = r->second.find(t);
            if (k != r->second.end())
                for (const QString& id : split_list(k->second)) removed.insert(id);
        }
    }
    for (const char* section : {"Default Applications", "Added Associations"})
        for (const group_map& g : parsed) {
            const auto s = g.find(QString::fromLatin1(section));
            if (s == g.end()) continue;
            for (const QString& t : types) {
                const auto k = s->second.find(t);
                if (k != s->second.end()) add(split_list(k->second));
            }
        }
    for (const QString& dir : data_dirs()) {
        const group_map cache = read_groups(dir + QStringLiteral("/applications/mimeinfo.cache"));
        const auto c = cache.find(QStringLiteral("MIME Cache"));
        if (c == cache.end()) continue;
        for (const QString& t : types) {
            const auto k = c->second.find(t);
            if (k != c->second.end()) add(split_list(k->second));
        }
    }
    const std::map<QString, QString> files = desktop_files();
    std::vector<open_with_program> programs;
    for (const QString& id : ids) {
        if (removed.count(id)) continue;
        const auto f = files.find(id);
        open_with_program p;
        if (f != files.end() && read_entry(id, f->second, p)) programs.push_back(p);
    }
    return programs;
}

std::vector<open_with_program> all_applications() {
    std::vector<open_with_program> programs;
    for (const auto& [id, path] : desktop_files()) {
        open_with_program p;
        if (read_entry(id, path, p)) programs.push_back(p);
    }
    std::sort(programs.begin(), programs.end(),
              [](const open_with_program& a, const open_with_program& b) { return a.title < b.title; });
    return programs;
}

bool exec_arguments(const std::string& exec, const std::string& path, std::vector<std::string>& argv) {
    argv.clear();
    const QString line = unescape_value(QString::fromStdString(exec));
    const QString file = QString::fromStdString(path);
    // Split into arguments; quoted ones keep their blanks, and inside
    // quotes a backslash takes the next character literally. A file code
    // inside quotes (such as sh -c "prog %f") becomes the marker: the path
    // goes in there shell-quoted, so a shell never reads it as a command.
    const QChar quoted_file(0x1);
    std::vector<std::pair<QString, bool>> words;   // text, was quoted
    QString word;
    bool in_word = false, quoted = false, had_quotes = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == QLatin1Char('\\') && i + 1 < line.size()) {
                word += line[++i];
            } else if (c == QLatin1Char('%') && i + 1 < line.size() && QStringLiteral("fFuU").contains(line[i + 1])) {
                word += quoted_file;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = in_word = had_quotes = true;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (in_word) words.emplace_back(word, had_quotes);
            word.clear();
            in_word = had_quotes = false;
        } else {
            word += c;
            in_word = true;
        }
    }
    if (quoted) return false;
    if (in_word) words.emplace_back(word, had_quotes);
    if (words.empty()) return false;
    bool file_given = false;
    for (std::size_t n = 0; n < words.size(); ++n) {
        const QString& w = words[n].first;
        QString out;
        bool removed_code = false;
        for (qsizetype i = 0; i < w.size(); ++i) {
            if (w[i] == quoted_file) {
                if (n > 0) {
                    out += shell_quoted(file);
                    file_given = true;
                }
                continue;
            }
            if (w[i] != QLatin1Char('%') || i + 1 == w.size()) {
                out += w[i];
                continue;
            }
            const QChar code = w[++i];
            if (code == QLatin1Char('%')) {
                out += QLatin1Char('%');
            } else if (n > 0 && QStringLiteral("fFuU").contains(code)) {
                out += file;
                file_given = true;
            } else {
                removed_code = true;
            }
        }
        // An argument that was only a removed code goes with it.
        if (removed_code && out.isEmpty() && !words[n].second) continue;
        argv.push_back(out.toStdString());
    }
    if (argv.empty() || argv[0].empty()) return false;
    if (!file_given) argv.push_back(path);
    return true;
}

bool start_open_with(const open_with_program& program, const std::string& path) {
    std::vector<std::string> argv;
    if (!exec_arguments(program.open, path, argv)) return false;
    QStringList args;
    for (std::size_t i = 1; i < argv.size(); ++i) args << QString::fromStdString(argv[i]);
    return QProcess::startDetached(QString::fromStdString(argv[0]), args);
}

std::string ExtractProgramPath(const std::string& command) {
    std::size_t start = !command.empty() && command[0] == '"' ? 1 : 0;
    std::size_t end = command.size();
    for (std::size_t i = start + 1; i < command.size(); ++i)
        if (command[i] == '"' || command[i] == '%' || command[i] == '/') {
            end = i;
            break;
        }
    if (start >= command.size()) return {};
    std::string path = command.substr(start, end - start);
    const std::size_t b = path.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    const std::size_t e = path.find_last_not_of(' ');
    return path.substr(b, e - b + 1);
}

}  // namespace tb
