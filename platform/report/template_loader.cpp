#include "platform/report/template_loader.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include "platform/report/report_text.h"

namespace tb::report {

namespace {

// Thrown inside the parser with the detail; turned into the one error text.
struct template_fault {
    QString detail;
    qint64 line;
};

class Parser {
public:
    Parser(const QByteArray& data, const QString& path) : xml_(data), path_(path) {}

    Template run() {
        try {
            parseDocument();
        } catch (const template_fault& f) {
            raise_report_error(invalid(f.detail, f.line));
        }
        return std::move(t_);
    }

private:
    QString invalid(const QString& detail, qint64 line) const {
        QString text = tr_text("Неверный шаблон отчета: ", "Invalid report template: ") + path_;
        if (!detail.isEmpty()) {
            text += QStringLiteral("\r\n") + detail;
            if (line > 0) text += tr_text(" (строка ", " (line ") + QString::number(line) + QStringLiteral(")");
        }
        return text;
    }

    [[noreturn]] void fail(const QString& detail) { throw template_fault{detail, xml_.lineNumber()}; }
    [[noreturn]] void failXml() {
        throw template_fault{tr_text("ошибка XML: ", "XML error: ") + xml_.errorString(), xml_.lineNumber()};
    }

    // ----- attributes -----

    // Starts reading an element's attributes: every one must be consumed.
    void beginAttributes() {
        attrs_.clear();
        for (const QXmlStreamAttribute& a : xml_.attributes()) {
            if (!a.namespaceUri().isEmpty()) fail(tr_text("неизвестный атрибут ", "unknown attribute ") + a.qualifiedName().toString());
            attrs_.insert(a.name().toString(), a.value().toString());
        }
    }
    void endAttributes() {
        if (!attrs_.isEmpty()) {
            QStringList names = attrs_.keys();
            names.sort();
            fail(tr_text("неизвестный атрибут \"", "unknown attribute \"") + names.first() + tr_text("\" у <", "\" of <") +
                 xml_.name().toString() + QStringLiteral(">"));
        }
    }
    bool has(const QString& name) const { return attrs_.contains(name); }
    QString take(const QString& name) { return attrs_.take(name); }
    QString takeRequired(const QString& name) {
        if (!has(name)) fail(tr_text("нет атрибута \"", "missing attribute \"") + name + QStringLiteral("\""));
        return take(name);
    }
    [[noreturn]] void badValue(const QString& name, const QString& value) {
        fail(tr_text("неверное значение атрибута \"", "bad value of attribute \"") + name + QStringLiteral("\": \"") + value +
             QStringLiteral("\""));
    }
    double number(const QString& name, double def, double min, double max, bool required = false) {
        if (!has(name)) {
            if (required) takeRequired(name);
            return def;
        }
        QString v = take(name);
        bool ok = false;
        double d = v.trimmed().toDouble(&ok);
        if (!ok || !(d >= min && d <= max)) badValue(name, v);
        return d;
    }
    bool boolean(const QString& name, bool def) {
        if (!has(name)) return def;
        QString v = take(name).trimmed().toLower();
        if (v == u"1" || v == u"true" || v == u"yes") return true;
        if (v == u"0" || v == u"false" || v == u"no") return false;
        badValue(name, v);
    }
    QColor color(const QString& name, QColor def, bool allowNone) {
        if (!has(name)) return def;
        QString v = take(name).trimmed();
        if (allowNone && v.compare(u"none", Qt::CaseInsensitive) == 0) return QColor();
        QColor c = QColor::fromString(v);
        if (!c.isValid()) badValue(name, v);
        return c;
    }
    template <class E>
    E choice(const QString& name, E def, std::initializer_list<std::pair<const char*, E>> options) {
        if (!has(name)) return def;
        QString v = take(name).trimmed();
        for (const auto& o : options)
            if (v.compare(QLatin1String(o.first), Qt::CaseInsensitive) == 0) return o.second;
        badValue(name, v);
    }
    // Words from a set, separated by blanks.
    unsigned flags(const QString& name, unsigned def, std::initializer_list<std::pair<const char*, unsigned>> words) {
        if (!has(name)) return def;
        QString v = take(name);
        unsigned out = 0;
        for (const QString& w : v.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            bool found = false;
            for (const auto& o : words)
                if (w.compare(QLatin1String(o.first), Qt::CaseInsensitive) == 0) {
                    out |= o.second;
                    found = true;
                }
            if (!found) badValue(name, v);
        }
        return out;
    }

    // ----- elements -----

    // Reads to the next child start element; false at the parent's end.
    // Text between elements must be blank.
    bool nextChild() {
        while (!xml_.atEnd()) {
            switch (xml_.readNext()) {
                case QXmlStreamReader::StartElement: return true;
                case QXmlStreamReader::EndElement: return false;
                case QXmlStreamReader::Characters:
                    if (!xml_.isWhitespace()) fail(tr_text("лишний текст", "unexpected text"));
                    break;
                case QXmlStreamReader::Invalid: failXml();
                case QXmlStreamReader::DTD:
                case QXmlStreamReader::EntityReference: fail(tr_text("недопустимое содержимое", "content not allowed"));
                default: break;   // comments, processing instructions
            }
        }
        if (xml_.hasError()) failXml();
        return false;
    }
    [[noreturn]] void unknownElement() {
        fail(tr_text("неизвестный элемент <", "unknown element <") + xml_.qualifiedName().toString() + QStringLiteral(">"));
    }
    // An element without children.
    void expectEmpty() {
        if (nextChild()) unknownElement();
    }
    // The element's whole text (no child elements allowed).
    QString elementText() {
        QString text = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (xml_.hasError()) failXml();
        return text;
    }

    void parseDocument() {
        // Only UTF-8 text: a declared other encoding is refused.
        while (!xml_.atEnd()) {
            QXmlStreamReader::TokenType t = xml_.readNext();
            if (t == QXmlStreamReader::StartDocument) {
                QString enc = xml_.documentEncoding().toString();
                if (!enc.isEmpty() && enc.compare(u"utf-8", Qt::CaseInsensitive) != 0)
                    fail(tr_text("кодировка должна быть UTF-8", "the encoding must be UTF-8"));
            } else if (t == QXmlStreamReader::StartElement) {
                break;
            } else if (t == QXmlStreamReader::Invalid) {
                failXml();
            } else if (t == QXmlStreamReader::DTD) {
                fail(tr_text("недопустимое содержимое", "content not allowed"));
            }
        }
        if (xml_.tokenType() != QXmlStreamReader::StartElement) {
            if (xml_.hasError()) failXml();
            fail(tr_text("нет элемента <report>", "no <report> element"));
        }
        if (xml_.qualifiedName() != u"report")
            fail(tr_text("нет элемента <report>", "no <report> element"));
        beginAttributes();
        if (take(QStringLiteral("format")) != u"tb-report")
            fail(tr_text("формат должен быть \"tb-report\"", "the format must be \"tb-report\""));
        if (take(QStringLiteral("version")).trimmed() != u"1")
            fail(tr_text("неподдерживаемая версия формата", "unsupported format version"));
        endAttributes();

        bool pageSeen = false;
        while (nextChild()) {
            QStringView name = xml_.qualifiedName();
            if (name == u"page") {
                if (pageSeen) fail(tr_text("второй элемент <page>", "a second <page> element"));
                pageSeen = true;
                parsePage();
            } else if (name == u"variable") {
                parseVariable();
            } else if (name == u"band") {
                parseBand();
            } else {
                unknownElement();
            }
        }
        // Nothing may follow the root element.
        while (!xml_.atEnd()) {
            QXmlStreamReader::TokenType t = xml_.readNext();
            if (t == QXmlStreamReader::StartElement || t == QXmlStreamReader::Characters) {
                if (t == QXmlStreamReader::Characters && xml_.isWhitespace()) continue;
                fail(tr_text("содержимое после </report>", "content after </report>"));
            }
        }
        if (xml_.hasError()) failXml();
    }

    void parsePage() {
        beginAttributes();
        PageSetup& p = t_.page;
        QString size = has(QStringLiteral("size")) ? take(QStringLiteral("size")).trimmed() : QStringLiteral("A4");
        struct named {
            const char* name;
            QPageSize::PageSizeId id;
        };
        static const named sizes[] = {{"A3", QPageSize::A3},     {"A4", QPageSize::A4},       {"A5", QPageSize::A5},
                                      {"B5", QPageSize::B5},     {"Letter", QPageSize::Letter}, {"Legal", QPageSize::Legal}};
        bool known = false;
        for (const named& n : sizes)
            if (size.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0) {
                p.sizeKind = PageSetup::Size::Named;
                p.size = QPageSize(n.id);
                known = true;
            }
        if (size.compare(u"printer", Qt::CaseInsensitive) == 0) {
            p.sizeKind = PageSetup::Size::Printer;
            known = true;
        } else if (size.compare(u"custom", Qt::CaseInsensitive) == 0) {
            double w = number(QStringLiteral("width"), 0, 10, 5000, true);
            double h = number(QStringLiteral("height"), 0, 10, 5000, true);
            p.sizeKind = PageSetup::Size::Custom;
            p.size = QPageSize(QSizeF(w, h), QPageSize::Millimeter, QStringLiteral("Custom"), QPageSize::ExactMatch);
            known = true;
        }
        if (!known) badValue(QStringLiteral("size"), size);
        p.orientation = choice(QStringLiteral("orientation"), QPageLayout::Portrait,
                               {{"portrait", QPageLayout::Portrait}, {"landscape", QPageLayout::Landscape}});
        p.margins.setLeft(number(QStringLiteral("left-margin"), 10, 0, 1000));
        p.margins.setTop(number(QStringLiteral("top-margin"), 10, 0, 1000));
        p.margins.setRight(number(QStringLiteral("right-margin"), 10, 0, 1000));
        p.margins.setBottom(number(QStringLiteral("bottom-margin"), 10, 0, 1000));
        endAttributes();
        if (p.sizeKind != PageSetup::Size::Printer) {
            QSizeF mm = p.size.size(QPageSize::Millimeter);
            if (p.orientation == QPageLayout::Landscape) mm.transpose();
            if (p.margins.left() + p.margins.right() >= mm.width() || p.margins.top() + p.margins.bottom() >= mm.height())
                fail(tr_text("поля не оставляют места на странице", "the margins leave no room on the page"));
        }
        expectEmpty();
    }

    void parseVariable() {
        beginAttributes();
        TemplateVariable v;
        v.name = takeRequired(QStringLiteral("name")).trimmed();
        v.expression = takeRequired(QStringLiteral("value"));
        endAttributes();
        if (v.name.isEmpty()) badValue(QStringLiteral("name"), v.name);
        for (const TemplateVariable& o : t_.variables)
            if (o.name.compare(v.name, Qt::CaseInsensitive) == 0)
                fail(tr_text("переменная объявлена дважды: ", "variable declared twice: ") + v.name);
        t_.variables.push_back(std::move(v));
        expectEmpty();
    }

    void parseBand() {
        beginAttributes();
        Band b;
        QString kind = takeRequired(QStringLiteral("kind")).trimmed();
        bool known = false;
        for (BandKind k : {BandKind::ReportTitle, BandKind::PageHeader, BandKind::ColumnHeader, BandKind::MasterData,
                           BandKind::DetailData, BandKind::MasterFooter, BandKind::PageFooter, BandKind::ReportSummary})
            if (kind == bandKindName(k)) {
                b.kind = k;
                known = true;
            }
        if (!known) badValue(QStringLiteral("kind"), kind);
        b.name = take(QStringLiteral("name"));
        b.height = number(QStringLiteral("height"), 0, 0, 20000, true);
        const bool data = b.kind == BandKind::MasterData || b.kind == BandKind::DetailData;
        const bool header = b.kind == BandKind::PageHeader || b.kind == BandKind::ColumnHeader;
        if (b.kind != BandKind::PageFooter) b.stretch = boolean(QStringLiteral("stretch"), false);
        if (header) b.printOnFirstPage = boolean(QStringLiteral("print-on-first-page"), true);
        if (data) {
            b.dataset = takeRequired(QStringLiteral("dataset")).trimmed();
            if (b.dataset.isEmpty()) badValue(QStringLiteral("dataset"), b.dataset);
        }
        endAttributes();

        // Placement rules: one band of each single kind; detail bands and
        // master footers belong to the master data band before them.
        switch (b.kind) {
            case BandKind::DetailData:
            case BandKind::MasterFooter:
                if (!lastMaster_) fail(tr_text("полосе нужна полоса master-data перед ней", "the band needs a master-data band before it"));
                if (b.kind == BandKind::DetailData && footerSeen_)
                    fail(tr_text("полоса detail-data после полосы master-footer", "a detail-data band after the master-footer band"));
                if (b.kind == BandKind::MasterFooter) {
                    if (footerSeen_) fail(tr_text("вторая полоса master-footer", "a second master-footer band"));
                    footerSeen_ = true;
                }
                break;
            case BandKind::MasterData:
                lastMaster_ = true;
                footerSeen_ = false;
                break;
            default:
                if (t_.band(b.kind)) fail(tr_text("вторая полоса ", "a second band ") + kind);
                break;
        }

        while (nextChild()) {
            QStringView name = xml_.qualifiedName();
            if (name == u"text")
                b.objects.push_back(parseText());
            else if (name == u"picture")
                b.objects.push_back(parsePicture());
            else if (name == u"shape")
                b.objects.push_back(parseShape());
            else
                unknownElement();
        }
        t_.bands.push_back(std::move(b));
    }

    void geometry(ReportObject& o) {
        o.name = take(QStringLiteral("name"));
        o.x = number(QStringLiteral("x"), 0, 0, 20000, true);
        o.y = number(QStringLiteral("y"), 0, 0, 20000, true);
        o.width = number(QStringLiteral("width"), 0, 0, 20000, true);
        o.height = number(QStringLiteral("height"), 0, 0, 20000, true);
    }
    void frame(ReportObject& o) {
        o.frame = flags(QStringLiteral("frame"), 0,
                        {{"left", FrameLeft}, {"top", FrameTop}, {"right", FrameRight}, {"bottom", FrameBottom},
                         {"all", FrameAll}, {"none", 0}});
        o.frameWidth = number(QStringLiteral("frame-width"), 1, 0, 100);
        o.frameColor = color(QStringLiteral("frame-color"), Qt::black, false);
        o.fill = color(QStringLiteral("fill"), QColor(), true);
    }

    ReportObject parseText() {
        ReportObject o;
        o.kind = ObjectKind::Text;
        beginAttributes();
        geometry(o);
        if (has(QStringLiteral("font"))) {
            o.font.face = take(QStringLiteral("font")).trimmed();
            if (o.font.face.isEmpty()) badValue(QStringLiteral("font"), o.font.face);
        }
        o.font.size = number(QStringLiteral("font-size"), 10, 1, 500);
        unsigned style = flags(QStringLiteral("font-style"), 0, {{"bold", 1}, {"italic", 2}, {"underline", 4}, {"strikeout", 8}});
        o.font.bold = style & 1;
        o.font.italic = style & 2;
        o.font.underline = style & 4;
        o.font.strikeout = style & 8;
        o.font.color = color(QStringLiteral("color"), Qt::black, false);
        o.align = choice(QStringLiteral("align"), HAlign::Left,
                         {{"left", HAlign::Left}, {"center", HAlign::Center}, {"right", HAlign::Right}});
        o.valign = choice(QStringLiteral("valign"), VAlign::Top,
                          {{"top", VAlign::Top}, {"center", VAlign::Center}, {"bottom", VAlign::Bottom}});
        o.wordWrap = boolean(QStringLiteral("wrap"), false);
        o.stretch = boolean(QStringLiteral("stretch"), false);
        frame(o);
        o.numberFormat = take(QStringLiteral("number-format"));
        o.dateFormat = take(QStringLiteral("date-format"));
        endAttributes();
        parseObjectChildren(o, false);
        return o;
    }

    ReportObject parsePicture() {
        ReportObject o;
        o.kind = ObjectKind::Picture;
        beginAttributes();
        geometry(o);
        if (boolean(QStringLiteral("stretch"), false)) o.pictureFlags |= PictureStretch;
        if (boolean(QStringLiteral("centre"), false)) o.pictureFlags |= PictureCentre;
        if (boolean(QStringLiteral("aspect"), false)) o.pictureFlags |= PictureKeepAspect;
        frame(o);
        endAttributes();
        parseObjectChildren(o, true);
        return o;
    }

    ReportObject parseShape() {
        ReportObject o;
        beginAttributes();
        o.kind = choice(QStringLiteral("kind"), ObjectKind::Line, {{"line", ObjectKind::Line}, {"rectangle", ObjectKind::Rectangle}});
        geometry(o);
        o.penWidth = number(QStringLiteral("pen-width"), 1, 0, 100);
        o.penColor = color(QStringLiteral("pen-color"), Qt::black, false);
        if (o.kind == ObjectKind::Rectangle) o.fill = color(QStringLiteral("fill"), QColor(), true);
        endAttributes();
        parseObjectChildren(o, false);
        return o;
    }

    void parseObjectChildren(ReportObject& o, bool picture) {
        bool imageSeen = false;
        while (nextChild()) {
            QStringView name = xml_.qualifiedName();
            if (name == u"line") {
                beginAttributes();
                endAttributes();
                o.lines << elementText();
            } else if (picture && name == u"image") {
                if (imageSeen) fail(tr_text("второй элемент <image>", "a second <image> element"));
                imageSeen = true;
                beginAttributes();
                endAttributes();
                o.picture = Graphic(decodePng(elementText()));
            } else {
                unknownElement();
            }
        }
    }

    QImage decodePng(QString text) {
        text.remove(QRegularExpression(QStringLiteral("\\s")));
        auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
        QImage img;
        if (!decoded || !decoded.decoded.startsWith(signature) || !img.loadFromData(decoded.decoded, "PNG") ||
            img.isNull())
            fail(tr_text("рисунок не является картинкой PNG в base64", "the image is not a base64 PNG picture"));
        return img;
    }

    QXmlStreamReader xml_;
    QString path_;
    Template t_;
    QHash<QString, QString> attrs_;
    bool lastMaster_ = false;
    bool footerSeen_ = false;
};

}  // namespace

Template parseTemplate(const QByteArray& data, const QString& path) { return Parser(data, path).run(); }

Template loadTemplate(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        raise_report_error(tr_text("Не удалось прочитать шаблон отчета: ", "Cannot read the report template: ") + path);
    QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError)
        raise_report_error(tr_text("Не удалось прочитать шаблон отчета: ", "Cannot read the report template: ") + path);
    return parseTemplate(data, path);
}

}  // namespace tb::report
