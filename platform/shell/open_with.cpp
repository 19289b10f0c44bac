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

// A file code in an argument while the Exec line is split.
const QChar kFileCode(0x1);

// Shells that read a "-c" script with the POSIX quoting rules and take the
// arguments after it as $0, $1, ...
bool posix_shell(const std::string& program) {
    const std::string name = program.substr(program.rfind('/') + 1);
    for (const char* shell : {"sh", "bash", "dash", "ash", "ksh", "ksh93", "mksh", "yash", "zsh", "posh"})
        if (name == shell) return true;
    return false;
}

// The index of the program in argv: "env", its options and its NAME=value
// settings come before it.
std::size_t program_index(const std::vector<QString>& argv) {
    std::size_t p = 0;
    if (argv.empty() || argv[0].section(QLatin1Char('/'), -1) != QLatin1String("env")) return 0;
    for (p = 1; p < argv.size(); ++p)
        if (!argv[p].startsWith(QLatin1Char('-')) && !argv[p].contains(QLatin1Char('='))) break;
    return p;
}

// The index of a shell's "-c" script after the program at p, or 0 when the
// shell reads no "-c" script; argv.size() when "-c" has nothing after it.
std::size_t script_index(const std::vector<QString>& argv, std::size_t p) {
    bool c = false;
    for (std::size_t i = p + 1; i < argv.size(); ++i) {
        const QString& a = argv[i];
        if (a == QLatin1String("--")) return c ? i + 1 : 0;
        if (a == QLatin1String("-o") || a == QLatin1String("+o")) {
            ++i;   // the option's name
            continue;
        }
        if ((a.startsWith(QLatin1Char('-')) || a.startsWith(QLatin1Char('+'))) && a.size() > 1 &&
            !a.startsWith(QLatin1String("--"))) {
            if (a.startsWith(QLatin1Char('-')) && a.contains(QLatin1Char('c'))) c = true;
            continue;
        }
        if (a.startsWith(QLatin1String("--"))) continue;   // long options of bash
        return c ? i : 0;
    }
    return c ? argv.size() : 0;
}

// The script with every file code made a reference to "$1", written as the
// shell's quoting at that place needs it: the name itself never becomes part
// of the script.
QString script_with_reference(const QString& script) {
    QString out;
    enum { plain, single, dbl } state = plain;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script[i];
        if (c == kFileCode) {
            out += state == single ? QStringLiteral("'\"$1\"'") : state == dbl ? QStringLiteral("$1") : QStringLiteral("\"$1\"");
            continue;
        }
        out += c;
        if (state == single) {
            if (c == QLatin1Char('\'')) state = plain;
        } else if (c == QLatin1Char('\\') && i + 1 < script.size() && script[i + 1] != kFileCode) {
            out += script[++i];
        } else if (state == dbl) {
            if (c == QLatin1Char('"')) state = plain;
        } else if (c == QLatin1Char('\'')) {
            state = single;
        } else if (c == QLatin1Char('"')) {
            state = dbl;
        }
    }
    return out;
}

const char* const kShellCommand = "строка запуска передала бы имя файла оболочке как команду";
const char* const kQuotedCode = "строка запуска вставляет имя файла внутрь кавычек";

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

bool exec_arguments(const std::string& exec, const std::string& path, std::vector<std::string>& argv,
                    std::string* refusal) {
    argv.clear();
    if (refusal) refusal->clear();
    auto refuse = [&](const char* why) {
        if (refusal) *refusal = why;
        return false;
    };
    const QString line = unescape_value(QString::fromStdString(exec));
    const QString file = QString::fromStdString(path);
    // Split into arguments; quoted ones keep their blanks, and inside
    // quotes a backslash takes the next character literally. Each word
    // remembers whether a file code stood inside its quotes.
    struct word_t {
        QString text;
        bool quoted = false;
        bool quoted_code = false;
    };
    std::vector<word_t> words;
    word_t word;
    bool in_word = false, quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        const bool code = c == QLatin1Char('%') && i + 1 < line.size() && QStringLiteral("fFuU").contains(line[i + 1]);
        if (c == QLatin1Char('%') && i + 1 < line.size() && line[i + 1] == QLatin1Char('%')) {
            word.text += QStringLiteral("%%");   // a "%", undone below
            in_word = true;
            ++i;
        } else if (quoted) {
            if (c == QLatin1Char('\\') && i + 1 < line.size()) {
                word.text += line[++i];
            } else if (code) {
                word.text += kFileCode;
                word.quoted_code = true;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                word.text += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = in_word = word.quoted = true;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (in_word) words.push_back(word);
            word = {};
            in_word = false;
        } else if (code) {
            word.text += kFileCode;
            in_word = true;
            ++i;
        } else {
            word.text += c;
            in_word = true;
        }
    }
    if (quoted) return false;
    if (in_word) words.push_back(word);
    if (words.empty()) return false;

    // Field codes other than the file's go, "%%" is a "%"; an argument that
    // was only a removed code goes with it. File codes stay marked.
    std::vector<QString> args;
    std::vector<bool> args_quoted_code;
    for (std::size_t n = 0; n < words.size(); ++n) {
        const QString& w = words[n].text;
        QString out;
        bool removed_code = false;
        for (qsizetype i = 0; i < w.size(); ++i) {
            if (w[i] != QLatin1Char('%') || i + 1 == w.size()) {
                out += n == 0 && w[i] == kFileCode ? QString() : QString(w[i]);
                continue;
            }
            const QChar code = w[++i];
            if (code == QLatin1Char('%'))
                out += QLatin1Char('%');
            else
                removed_code = true;
        }
        if (removed_code && out.isEmpty() && !words[n].quoted) continue;
        args.push_back(out);
        args_quoted_code.push_back(words[n].quoted_code);
    }
    if (args.empty() || args[0].isEmpty()) return false;

    // A shell's "-c" script gets "$1" for the file, and the file follows the
    // script (after the name the shell takes as $0).
    const std::size_t p = program_index(args);
    std::size_t script = 0;
    if (p < args.size() && posix_shell(args[p].toStdString())) script = script_index(args, p);
    bool file_given = false;
    if (script > 0) {
        if (script == args.size() || args[script] == QString(kFileCode)) return refuse(kShellCommand);
        if (args[script].contains(kFileCode)) {
            args[script] = script_with_reference(args[script]);
            args.insert(args.begin() + static_cast<std::ptrdiff_t>(script) + 1, {args[p], file});
            args_quoted_code.insert(args_quoted_code.begin() + static_cast<std::ptrdiff_t>(script) + 1, 2, false);
            args_quoted_code[script] = false;
            file_given = true;
        }
    }
    for (std::size_t n = 0; n < args.size(); ++n) {
        if (!args[n].contains(kFileCode)) continue;
        // A quoted file code with more in its argument: what the program
        // makes of it is not known (the desktop entry rules forbid it).
        if (args_quoted_code[n] && args[n] != QString(kFileCode)) return refuse(kQuotedCode);
        args[n].replace(kFileCode, file);
        file_given = true;
    }
    for (const QString& a : args) argv.push_back(a.toStdString());
    if (!file_given) argv.push_back(path);
    return true;
}

bool start_open_with(const open_with_program& program, const std::string& path, std::string* refusal) {
    std::vector<std::string> argv;
    if (!exec_arguments(program.open, path, argv, refusal)) return false;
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
