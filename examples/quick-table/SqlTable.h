#pragma once
// The table the command line names, opened for the window: the SQLite file,
// a QSqlTableModel over the table holding changes until Save, and the check
// columns by number as the window's proxy takes them.

#include <QObject>
#include <QSqlTableModel>
#include <QString>
#include <QVariantList>

#include "../sql-table/CheckOptions.h"

class SqlTable : public QObject {
    Q_OBJECT
    Q_PROPERTY(QSqlTableModel* model READ model CONSTANT)
    Q_PROPERTY(QVariantList checkColumns READ checkColumns CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool dirty READ dirty NOTIFY dirtyChanged)

public:
    // Throws std::runtime_error with a message for the user when the file,
    // the table or a check column is not there.
    explicit SqlTable(const CommandLine& line);
    ~SqlTable() override;

    QSqlTableModel* model() const { return model_; }
    QVariantList checkColumns() const { return checkColumns_; }
    QString title() const { return title_; }
    QString status() const { return status_; }
    bool dirty() const { return model_->isDirty(); }

    // Writes every change in one transaction or none; on failure the status
    // says why and the changes stay to be mended, saved later or reverted.
    Q_INVOKABLE bool save();
    Q_INVOKABLE void revert();

signals:
    void statusChanged();
    void dirtyChanged();

private:
    void setStatus(const QString& status);

    QString connection_;
    QString file_;
    QSqlTableModel* model_ = nullptr;
    QVariantList checkColumns_;
    QString title_;
    QString status_;
};
