#pragma once
// The table the command line names, opened for the window through the widget
// example's database layer: a SQLite file or a PostgreSQL URL, the table's
// schema, and its page-by-key model holding changes until Save, with the
// check columns by number as the window's proxy takes them. Unlike the widget
// window it asks nothing: a Save that meets values someone else changed
// keeps every change pending and says so, and other people's changes show
// when the table is opened again.

#include <QAbstractItemModel>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <memory>

#include "../sql-table/CheckOptions.h"
#include "../sql-table/DatabaseConnection.h"

class SqlTableModel;

class SqlTable : public QObject {
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel* model READ model CONSTANT)
    Q_PROPERTY(QVariantList checkColumns READ checkColumns CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool dirty READ dirty NOTIFY dirtyChanged)

public:
    // Throws std::runtime_error with a message for the user when the
    // database, the table or a check column cannot be opened.
    explicit SqlTable(const CommandLine& line);
    ~SqlTable() override;

    QAbstractItemModel* model() const;
    QVariantList checkColumns() const { return checkColumns_; }
    QString title() const { return title_; }
    QString status() const { return status_; }
    bool dirty() const;

    // Writes every change in one transaction or none; on failure the
    // database keeps what it had, every change stays pending, and the status
    // says why.
    Q_INVOKABLE bool save();
    // Drops every pending change.
    Q_INVOKABLE void revert();

signals:
    void statusChanged();
    void dirtyChanged();

private:
    void open(const CommandLine& line);
    void close();
    void setStatus(const QString& status);

    QString connection_;
    OpenedDatabase database_;
    std::unique_ptr<SqlTableModel> model_;
    QVariantList checkColumns_;
    QString title_;
    QString status_;
};
