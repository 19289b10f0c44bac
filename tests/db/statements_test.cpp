// Every statement text the program runs, with sample values put in, against
// a database made from db/: each must run without a server error. The
// texts keep the program's spelling (blanks included); values written by
// the facade are quoted text constants, as the program sends them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/db/sample_rows.h"
#include "tests/support/schema_database.h"

namespace {

using tbtest::sql_param;

struct stmt {
    std::string sql;
    std::vector<sql_param> params = {};
};

struct subject {
    std::string name;
    std::vector<stmt> statements;
};

const std::string kHash64(64, 'a');
const std::string kAdminHash = "2ba1e212736bbfc21368a65025e20bbdfdf0f7aa8e7c51c68dcfe1fa0d25e1c2";

// The blob count every journal select carries.
const std::string kBlobCount =
    " ,(select count(*) from blobs b where b.blob_link=v.v_blob_link and b.blob_type=0) as v_blob_count";
// Period and visibility of the money-document journals (1 December to 31
// December 2024, user 1).
const std::string kPeriod = " and v.v_moving_date>='01.12.2024' and v.v_moving_date<'31.12.2024'+1 ";
const std::string kOwn = " and  v.v_cont_writer=1";
const std::string kOthers = " and (v.v_cont_writer=1 or v.v_moving_flag<>'P')";

const std::string kContactSelect =
    "select c.* ,(select w.cont_name from contacts w where w.cont_id=c.cont_writer) as writer_name "
    ",(select first 1 a.addr_name      from addrbook a                 where a.cont_id   = c.cont_id"
    "     and a.adtp_id   = 1             and a.addr_name is not null     and a.addr_name <> '' ) as addr_1 "
    ",(select first 1 a.addr_name      from addrbook a                 where a.cont_id   = c.cont_id"
    "     and a.adtp_id   = 11            and a.addr_name is not null     and a.addr_name <> '' ) as addr_11 "
    ",(select first 1 a.addr_name      from addrbook a                 where a.cont_id   = c.cont_id"
    "     and a.adtp_id   = 19            and a.addr_name is not null     and a.addr_name <> '' ) as addr_19 "
    ",(select count(*)   from blobs b      where b.blob_link=c.blob_link) as blob_count "
    "from contacts c  where c.cont_flag<>'S' ";

const std::string kAccountSelect =
    "select s.*,c.cont_name,(select count(*)  from blobs b      where b.blob_link=s.blob_link) as blob_count "
    "from sklads s,contacts c where c.cont_id=s.cont_id ";

const std::string kGoodsSelect =
    "select t.*, c.curr_sign, c.curr_display, k.klass_name from tovars t, klasses k, currency c "
    "where t.klass_id=k.klass_id and t.price_curr=c.curr_id and k.klass_type=2 ";

const std::string kGoodsListSelect =
    "select t.tovar_id,t.tovar_name,t.tovar_group,t.klass_id,k.klass_name,d.detail_total,d.detail_price,"
    "d.detail_sum  from klasses k, tovars t left join detailmoving d on d.tovar_id=t.tovar_id and "
    "d.moving_id=200 where t.tovar_flag<>'S' and k.klass_id=t.klass_id and k.klass_type in (0,2)   and "
    "(t.tovar_active='Y' or d.detail_total is not null) ";

const std::string kCreditSelect =
    "select v.*,0 as v_credit_state ,(select first 1 m.moving_odate from moving m where m.moving_type=5"
    "  and m.moving_iw=v.v_moving_id  and m.moving_state<>'Y'      and m.moving_odate<='now'+2  order by "
    "m.moving_odate) as v_credit_date ,(select count(*) from blobs b where b.blob_link=v.v_blob_link and "
    "b.blob_type=0) as v_blob_count from v_moving_c v where v.v_moving_type=5 and v.v_moving_iw=0 ";

const std::string kNoteSelect1 =
    "select n.*,c.cont_name as writer_name ,(select count(*) from blobs b where b.blob_link=n.blob_link and "
    "b.blob_type=0) as blob_count from notes n,contacts c where n.note_type=1 and c.cont_id=n.cont_writer ";
const std::string kNoteSelect2 =
    "select n.*,c.cont_name as writer_name ,(select count(*) from blobs b where b.blob_link=n.blob_link and "
    "b.blob_type=0) as blob_count from notes n,contacts c where n.note_type=2 and c.cont_id=n.cont_writer ";

const std::string kEventSelect =
    "select e.*,c.cont_name as writer_name,t.type_name ,(select first 1 w.cont_name from contacts w,members m "
    "where m.event_id=e.event_id and m.memb_flag='Y' and m.cont_id=w.cont_id) as cont_resp ,cast(null as "
    "char(15)) as level_name ,(select count(*) from blobs b where b.blob_link=e.blob_link and b.blob_type=0) "
    "as blob_count from events e,contacts c,evetypes t where c.cont_id=e.cont_writer and t.type_id=e.event_type ";

// The movement select of the balances and expenses reports.
const std::string kReportMovements =
    "select v.v_moving_id      ,v.v_moving_type    ,v.v_moving_num     ,v.v_moving_date    ,v.v_cont_out       "
    ",v.v_cont_outname   ,v.v_sklad_out      ,v.v_sklad_outname  ,v.v_cont_in        ,v.v_cont_inname    "
    ",v.v_sklad_in       ,v.v_sklad_inname   ,v.v_curr_id        ,v.v_curr_display   ,v.v_moving_sopl    "
    ",v.v_moving_comment ,v.v_moving_iw      from v_moving v     where v.v_moving_fix='Y'   and "
    "v.v_moving_type<20 ";
const std::string kAllKinds =
    " or (v.v_moving_type=1 and v.v_moving_flag<>'P') or (v.v_moving_type=2 and v.v_moving_flag<>'P')"
    " or (v.v_moving_type=3 and v.v_moving_flag<>'P') or (v.v_moving_type=4 and v.v_moving_flag<>'P')"
    " or (v.v_moving_type=5 and v.v_moving_flag<>'P')";

std::vector<subject> subjects() {
    std::vector<subject> all;

    all.push_back({"StartAndServices", {
        {"select cons_value from constants where upper(cons_sign)=upper('meta_version')"},
        {"update constants set cons_value='1.17' where upper(cons_sign)='META_VERSION'"},
        {"select cons_value from constants where cons_sign='LAST_BALANCE'"},
        {"update constants set cons_value='31.12.2023' where cons_sign='LAST_BALANCE'"},
        {"select curr_id from currency where curr_flag='Y'"},
        {"select * from addrtypes order by adtp_order"},
        {"select * from country order by country_name"},
        {"insert into history(history_id,history_date,history_pc,cont_id,history_code,history_comment)"
         "values(null,null,'pc1','1','0','Вход в программу')"},
        {"insert into history(history_id,history_date,history_pc,cont_id,history_code,history_comment)"
         "values(null,null,'pc1','1','1','Смена пароля для \"admin\"')"},
        {"select gen_id(gen_cont,1) from rdb$database"},
        {"select gen_id(gen_adtp,1) from rdb$database"},
        {"select gen_id(gen_sk,1) from rdb$database"},
        {"select gen_id(gen_sch,1) from rdb$database"},
        {"select gen_id(gen_cntr,1) from rdb$database"},
        {"select gen_id(gen_kl,1) from rdb$database"},
        {"select gen_id(gen_evtp,1) from rdb$database"},
        {"select gen_id(gen_tv,1) from rdb$database"},
        {"select gen_id(gen_curr,1) from rdb$database"},
        {"select gen_id(gen_blid,1) from rdb$database"},
        {"select gen_id(gen_mo,1) from rdb$database"},
        {"select gen_id(gen_note,1) from rdb$database"},
        {"select gen_id(gen_ev,1) from rdb$database"},
        {"select gen_id(gen_ques,1) from rdb$database"},
        // filter value lists
        {"select * from groups where group_name<>'' order by group_char"},
        {"select * from klasses where klass_type=2 order by klass_name"},
        {"select cont_id,cont_name from contacts where (cont_active='Y' and cont_flag<>'S' and "
         "(cont_flag<>'P' or cont_writer=1)) or cont_id=1 order by cont_name"},
        {"select cont_id,cont_name from contacts where (cont_id in (select cont_id from sklads) and "
         "cont_active='Y' and cont_flag<>'S' and (cont_flag<>'P' or cont_writer=1)) or cont_id=1 "
         "order by cont_name"},
        // logo of printed forms
        {"select blob_id,blob_file,blob_data from blobs where blob_type=2"},
        {"insert into blobs(blob_id,blob_link,blob_type,blob_file,blob_name,blob_data)"
         "values(gen_id(gen_blid,1),'0','2','logo.png','Логотип для печати',?)", {std::string("\x89PNG")}},
        {"update blobs set blob_file='logo2.png',blob_data=? where blob_id='503' and blob_type='2'",
         {std::string("\x89PNG2")}},
        {"insert into history(history_id,history_date,history_pc,cont_id,history_code,history_comment)"
         "values(null,null,'pc1','1','0','Смена логотипа для печатных форм')"},
        {"delete from blobs where blob_id='503' and blob_type='2'"},
    }});

    all.push_back({"LoginAndRights", {
        {"execute procedure contact_salt(?)", {std::string("ADMIN")}},
        {"execute procedure contact_enter(?,?)", {std::string("admin"), kAdminHash}},
        {"execute procedure contact_enter(?,?)", {std::string("o'brien \"x\""), kHash64}},
        {"execute procedure get_now"},
        {"select 'now'-cont_dpass from contacts where cont_id=1"},
        {"select c.ctrl_id,d.dsh_flag,c.ctrl_name,r.cont_id,s.sch_name from controls c "
         "left join detailschema d on d.ctrl_id=c.ctrl_id left join schemes s on s.sch_id=d.sch_id "
         "left join rights r on r.sch_id=s.sch_id and r.cont_id=1 and r.righ_until>='now' "
         "order by c.ctrl_id, r.cont_id desc nulls last, d.dsh_flag desc"},
        // the password page and the tray page
        {"select cont_code from contacts where cont_id=10"},
        {"select 0 from contacts where upper(cont_code)=upper(?) and cont_id<>10", {std::string("Admin")}},
        {"update contacts set cont_code='ivanov2' where cont_id='10'"},
        {"execute procedure contact_update(?,?,?,?)",
         {std::string("IVANOV2"), kHash64, std::string("1"), std::string(32, 'b')}},
        {"execute procedure contact_update(?,?,?,?)", {std::string("admin"), kHash64, std::string("0"), std::string(32, 'c')}},
        {"select cont_name from contacts where cont_id=1"},
        // schemes of a contact
        {"select s.sch_id,s.sch_name,r.righ_until from schemes s left join rights r on r.sch_id=s.sch_id "
         "and r.cont_id=10"},
        {"insert into rights(cont_id,sch_id,righ_until)values('10','1','01.01.3000')"},
        {"update rights set righ_until='01.01.2000' where cont_id='10' and sch_id='1'"},
        {"update rights set righ_until='01.01.3000' where cont_id='10' and sch_id='1'"},
        {"insert into history(history_id,history_date,history_pc,cont_id,history_code,history_comment)"
         "values(null,null,'pc1','1','1','Назначение схем для \"Иванов Иван Петрович\"')"},
        // the schemes book and the actions of a scheme
        {"select * from schemes"},
        {"select * from schemes where sch_id=1"},
        {"insert into schemes(sch_id,sch_name)values('2','Гость')"},
        {"update schemes set sch_name='Гости' where sch_id='2'"},
        {"select c.ctrl_id,c.ctrl_name,c.ctrl_group,d.dsh_flag from controls c left join detailschema d on "
         "d.ctrl_id=c.ctrl_id and d.sch_id=2 order by ctrl_order"},
        {"insert into detailschema(sch_id,ctrl_id,dsh_flag)values('2','1008','2')"},
        {"update detailschema set dsh_flag='0' where sch_id='2' and ctrl_id='1008'"},
        {"update detailschema set dsh_flag='2' where sch_id='2' and ctrl_id='1008'"},
        {"insert into rights(cont_id,sch_id,righ_until)values('10','2','01.01.3000')"},
        {"delete from detailschema where sch_id='2'"},
        {"delete from rights where sch_id='2'"},
        {"delete from schemes where sch_id='2'"},
    }});

    all.push_back({"ContactsBook", {
        {kContactSelect + " and (c.cont_flag<>'P' or c.cont_writer =1 or c.cont_id=1)"},
        {kContactSelect + " and c.cont_id=10"},
        {"select a.addr_name,t.adtp_name,t.adtp_group,t.adtp_show from addrbook a, addrtypes t where "
         "a.cont_id=10  and a.adtp_id=t.adtp_id order by t.adtp_order"},
        // the contact card
        {"select a.* from addrbook a where a.cont_id=10"},
        {"select c.* from contacts c where c.cont_id=10"},
        {"select blob_file,blob_data from blobs where blob_link=501 and blob_type=1"},
        {"select blob_file,blob_data from blobs where blob_link=-1 and blob_type=1"},
        // insert and update with addresses and picture
        {"insert into contacts(cont_id,cont_nick,cont_name,cont_org,cont_job,cont_comment,cont_assistant,"
         "cont_bday,cont_flag,cont_writer,cont_active,blob_link)values('20','Петров','Петров Петр "
         "Петрович','','','','','01.01.1900','N','1','Y',null)"},
        {"select 0 from addrbook where adtp_id=1 and cont_id=20"},
        {"insert into addrbook(cont_id,adtp_id,addr_name,addr_comment)values('20','1','+7 (495) 111-22-33','')"},
        {"update addrbook set addr_name='+7 (495) 111-22-44',addr_comment='' where cont_id='20' and adtp_id='1'"},
        {"delete from addrbook where cont_id='20' and adtp_id='1'"},
        {"update contacts set cont_nick='Петя',cont_name='Петров Петр',cont_org='',cont_job='',"
         "cont_comment='',cont_assistant='',cont_bday='05.05.1980',cont_flag='N',cont_active='Y',"
         "blob_link=null where cont_id='20'"},
        {"select 0 from blobs where blob_type=1 and blob_link=600"},
        {"update contacts set blob_link='600' where cont_id='20'"},
        {"insert into blobs(blob_id,blob_link,blob_type,blob_file,blob_name,blob_data)"
         "values(gen_id(gen_blid,1),'600','1','me.jpg','Фотография',?)", {std::string("JPEG")}},
        {"update blobs set blob_file='me2.jpg',blob_data=? where blob_link='600' and blob_type='1'",
         {std::string("JPEG2")}},
        {"delete from blobs where blob_link='600' and blob_type='1'"},
        // the attachment link and the attachments
        {"select blob_link from contacts where cont_id=20"},
        {"select        b.blob_id   ,b.blob_file ,b.blob_name from blobs b where b.blob_link  is null "
         "order by b.data_insert,b.blob_file"},
        {"select        b.blob_id   ,b.blob_file ,b.blob_name from blobs b where b.blob_link =600 "
         "order by b.data_insert,b.blob_file"},
        {"select blob_id,blob_link,blob_file,blob_name,data_insert from blobs where blob_type=0 and "
         "blob_link=600 order by data_insert,blob_file"},
        {"select blob_id,blob_link,blob_file,blob_name,data_insert from blobs where blob_type=0 and "
         "blob_link=-1 order by data_insert,blob_file"},
        {"insert into blobs(blob_id,blob_link,blob_type,blob_file,blob_name,blob_data)"
         "values(gen_id(gen_blid,1),'600','0','письмо \"Иванову\".doc','письмо \"Иванову\".doc',?)",
         {std::string("DOC")}},
        {"update blobs set blob_name='Письмо' where blob_id='503'"},
        {"select blob_data from blobs where blob_id=503"},
        {"select blob_file,blob_data from blobs where blob_type=1 and blob_link=501"},
        {"delete from blobs where blob_id='503'"},
        // password, letter, schemes: see LoginAndRights; import
        {"select adtp_id,adtp_msoutlook from addrtypes where adtp_msoutlook is not null"},
        {"select adtp_id,adtp_csv,'' as impt_csv,'' as csv_field from addrtypes where adtp_flag='S' "
         "order by adtp_order"},
        {"insert into contacts(cont_id,cont_nick,cont_name,cont_org,cont_job,cont_comment,cont_assistant,"
         "cont_bday,cont_writer)values('21','','Сидоров Сидор','','','получен из CSV-файла','',"
         "'01.01.1900','1')"},
        {"insert into addrbook(cont_id,adtp_id,addr_name,addr_comment)values('21','19','sid@example.org','')"},
        // the record pages' contact lists
        {"select cont_id,cont_name,cont_nick,cont_org,cont_job,cont_assistant,cont_comment,cont_bday,cont_flag,"
         "cont_active,cont_writer,blob_link,cont_code,cont_dpass from contacts where cont_id in (1,10) or ( cont_id in (select cont_id from sklads) and "
         "  cont_flag<>'S' and  cont_active='Y' and (cont_flag<>'P' or cont_writer=1)) "},
        {"select cont_id,cont_name,cont_nick,cont_org,cont_job,cont_assistant,cont_comment,cont_bday,cont_flag,"
         "cont_active,cont_writer,blob_link,cont_code,cont_dpass from contacts where cont_id in (1) or (  cont_active='Y' and (cont_flag<>'P' or "
         "cont_writer=1)) "},
        // delete of a contact
        {"delete from blobs where blob_link='600'"},
        {"delete from rights where cont_id='20'"},
        {"delete from addrbook where cont_id='20'"},
        {"update contacts set cont_writer=cont_id where cont_writer=20"},
        {"update moving set cont_writer=1 where cont_writer=20"},
        {"update notes set cont_writer=1 where cont_writer=20"},
        {"delete from contacts where cont_id='20'"},
    }});

    all.push_back({"AccountsBook", {
        {kAccountSelect + " and s.sklad_flag<>'S' and (s.sklad_flag<>'P' or s.cont_id=1)"},
        {kAccountSelect + " and s.sklad_id=10"},
        {"insert into sklads(sklad_id,sklad_name,sklad_comment,sklad_addr,cont_id,sklad_flag,sklad_active)"
         "values('20','Сейф','','','1','N','Y')"},
        {"update sklads set sklad_name='Сейф дома',sklad_comment='',sklad_addr='',cont_id='1',"
         "sklad_flag='P',sklad_active='Y' where sklad_id='20'"},
        {"select blob_link from sklads where sklad_id=20"},
        {"update sklads set blob_link='601' where sklad_id='20'"},
        {"select 0 from moving where sklad_in=20 or sklad_out=20"},
        {"select blob_file,blob_data from blobs where blob_link=null and blob_type=1"},
        {"select blob_file,blob_data from blobs where blob_link=601 and blob_type=1"},
        {"select * from sklads where  sklad_id=12 or (sklad_active='Y' and cont_id =11 and (sklad_flag<>'P' "
         "or cont_id=1)) order by sklad_name"},
        {"select * from sklads where (sklad_active='Y' and cont_id =1 and (sklad_flag<>'P' or cont_id=1)) "
         "order by sklad_name"},
        {"select * from sklads where sklad_flag='S'"},
        {"delete from blobs where blob_link='601'"},
        {"delete from sklads where sklad_id='20'"},
    }});

    all.push_back({"OtherBooks", {
        // goods classes
        {"select k.* from klasses k where klass_type=2 "},
        {"select k.* from klasses k where klass_type=2  and k.klass_id=10"},
        {"insert into klasses(klass_id,klass_type,klass_name,klass_parent,klass_flag,klass_color)"
         "values('20','2','Бытовая химия','0','N','16777215')"},
        {"update klasses set klass_name='Химия',klass_parent='10',klass_flag='N',klass_color='255' "
         "where klass_id='20'"},
        {"delete from klasses where klass_id='20'"},
        // countries
        {"select * from country"},
        {"select * from country where country_id=1"},
        {"insert into country(country_id,country_pcode,country_active,country_name)"
         "values('40','0','Y','Норвегия')"},
        {"update country set country_name='Норвегия',country_pcode='47',country_active='Y' where "
         "country_id='40'"},
        {"delete from country where country_id='40'"},
        // event types
        {"select e.* from evetypes e where 1=1  and e.type_flag<>'S'"},
        {"select e.* from evetypes e where 1=1  and e.type_flag<>'S' and e.type_id=1"},
        {"insert into evetypes(type_id,type_name,type_flag)values('20','Совещание','N')"},
        {"update evetypes set type_name='Собрание',type_flag='N' where type_id='20'"},
        {"delete from evetypes where type_id='20'"},
        // goods groups
        {"select g.* from groups g where 1=1 "},
        {"select g.* from groups g where 1=1  and g.group_char='A'"},
        {"update groups set group_name='Продукты' where group_char='A'"},
        // goods, income kinds, credit purposes
        {kGoodsSelect},
        {kGoodsSelect + " and t.tovar_id=10"},
        {"select t.* from tovars t, klasses k where t.klass_id=k.klass_id and k.klass_type=1 "},
        {"select t.* from tovars t, klasses k where t.klass_id=k.klass_id and k.klass_type=1  and t.tovar_id=12"},
        {"select t.* from tovars t, klasses k where t.klass_id=k.klass_id and k.klass_type=5 "},
        {"select klass_id from klasses where klass_type=1"},
        {"select klass_id from klasses where klass_type=5"},
        {"select curr_id from currency where curr_flag='S'"},
        {"insert into tovars(tovar_id,klass_id,tovar_name,tovar_price,price_curr,tovar_group,tovar_active,"
         "tovar_flag)values('20','10','Сыр','0','1','','Y','N')"},
        {"insert into tovars(tovar_id,klass_id,tovar_name,tovar_price,price_curr,tovar_group,tovar_active,"
         "tovar_flag)values('21','1','Премия','1','45','','Y','N')"},
        {"update tovars set klass_id='10',tovar_name='Сыр твердый',tovar_price='700.5',price_curr='1',"
         "tovar_group='AC',tovar_active='N',tovar_flag='N' where tovar_id='20'"},
        {"delete from tovars where tovar_id='20'"},
        {"delete from tovars where tovar_id='21'"},
        // the goods page
        {"select * from currency where curr_flag<>'S' order by curr_id"},
        {"select * from groups order by group_char"},
        {"select 0 from tovars t, klasses k where t.klass_id=k.klass_id and k.klass_type=2 and "
         "upper(t.tovar_name)=upper(?) and t.tovar_id<>?", {std::string("хлеб"), std::string("11")}},
        // address types
        {"select a.*,cast(null as char(1)) as group_name from addrtypes a where 1=1 "},
        {"select a.*,cast(null as char(1)) as group_name from addrtypes a where 1=1  and adtp_id=1"},
        {"select max(adtp_order)+1 from addrtypes"},
        {"insert into addrtypes(adtp_id,adtp_name,adtp_flag,adtp_group,adtp_show,adtp_order)"
         "values('40','Telegram','U','M','Y','471')"},
        {"update addrtypes set adtp_name='Мессенджер',adtp_show='N',adtp_order='472' where adtp_id='40'"},
        {"select 0 from addrbook where adtp_id=40"},
        {"delete from addrtypes where adtp_id='40'"},
        // currencies
        {"select * from currency where curr_flag<>'S' "},
        {"select * from currency where curr_id=1"},
        {"insert into currency(curr_id,curr_name,curr_sign,curr_display,curr_flag,curr_precision)"
         "values('50','Биткоин','XBT','XBT','N','4')"},
        {"update currency set curr_name='Биткоин',curr_sign='XBT',curr_display='XBT',curr_flag='N',"
         "curr_precision='4' where curr_id='50'"},
        {"delete from currency where curr_id='50'"},
    }});
    all.push_back({"ExchangeRates", {
        {"select c.*, x.curr_sign    from course c, currency x  where x.curr_id =c.curr_in  and "
         "(c.curr_out=1 or c.curr_in=1) and c.course_date>=? and c.course_date<cast(? as timestamp)+1",
         {std::string("01.12.2024"), std::string("31.12.2024")}},
        {"select * from course where curr_in='2' and curr_out='1' and course_date='31.12.2024 10:00:00'"},
        {"select c.*, x.curr_sign    from course c, currency x  where x.curr_id =c.curr_in  and (c.curr_out=1 or c.curr_in=1) and c.course_date>=? and c.course_date<?+1", {std::string("01.12.2024"), std::string("31.12.2024")}},
        {"insert into course(curr_in,curr_out,course_date,course_numb,course_price)"
         "values('2','1','31.12.2024 10:00:00','1','101.25')"},
        {"select c.*, x.curr_sign    from course c, currency x  where x.curr_id =c.curr_in   and c.curr_in"
         "    =2  and c.curr_out   =1 and c.course_date=?", {std::string("31.12.2024 10:00:00")}},
        {"update course set course_numb='1',course_price='101.5' where curr_in='2' and curr_out='1' and "
         "course_date='31.12.2024 10:00:00'"},
        {"select * from currency where curr_flag<>'S' and curr_id<>1"},
        {"select curr_sign from currency where curr_id=1"},
        {"select * from currency where curr_flag<>'S' and curr_flag<>'Y' and curr_sign<>''"},
        {"select * from currency where curr_flag<>'S' and curr_id<>1 order by curr_id"},
        {"select course_numb from course where curr_in =2  and curr_out=1 and course_date<='31.12.2024 "
         "10:00:00' order by course_date desc"},
        {"execute procedure get_course('31.12.2024 10:00:00',2,3)"},
        {"execute procedure get_course('31.12.2024 10:00:00',2,null)"},
        {"select * from course where curr_in=2  and course_date  >'01.12.2024'  and course_date<'31.12.2024'+1"},
        {"delete from course where curr_in='2' and curr_out='1' and course_date='31.12.2024 10:00:00'"},
    }});

    all.push_back({"Expenses", {
        {"select v.*" + kBlobCount + " from v_moving v where v.v_moving_type=2 " + kPeriod + kOwn},
        {"select v.*" + kBlobCount + " from v_moving v where v.v_moving_type=2 " + kPeriod + kOthers},
        {"select v.*" + kBlobCount + " from v_moving v where v.v_moving_type=2  and v_moving_id=100"},
        {"select max(moving_num)+1 from moving where moving_type=2"},
        {"select d.*,t.tovar_name from detailmoving d, tovars t where t.tovar_id=d.tovar_id and d.moving_id=100"},
        {"insert into moving(moving_id,moving_type,moving_num,moving_date,moving_dopl,moving_odate,cont_out,"
         "sklad_out,cont_in,sklad_in,curr_id,moving_sum,moving_discount,moving_comment,moving_docum,moving_iw,"
         "moving_fix,moving_flag,moving_state,cont_writer)values('200','2','2','31.12.2024 15:30:00','0',"
         "'31.12.2024 15:30:00','1','10','11','12','1','0.00','0','','','0','Y','N','Y','1')"},
        {"select v.*" + kBlobCount + " from v_moving v where v.v_moving_type=2  and v_moving_id=200"},
        {"update moving set moving_type='2',moving_num='2',moving_date='31.12.2024 15:30:00',moving_dopl='0',"
         "moving_odate='31.12.2024 15:30:00',cont_out='1',sklad_out='10',cont_in='11',sklad_in='12',"
         "curr_id='1',moving_sum='10.5',moving_discount='0',moving_comment='Хлеб и молоко',moving_docum='',"
         "moving_fix='Y',moving_flag='N',moving_state='Y',cont_writer='1',data_change='31.12.2024 15:31:00' "
         "where moving_id='200'"},
        // attachments of a document
        {"select blob_link from moving where moving_id=200"},
        {"update moving set blob_link='700' where moving_id='200'"},
        {"insert into blobs(blob_id,blob_link,blob_type,blob_file,blob_name,blob_data)"
         "values(gen_id(gen_blid,1),'700','0','receipt.jpg','receipt.jpg',?)", {std::string("JPEG")}},
        {"select blob_file,blob_data from blobs where blob_type=0 and blob_link = 700 order by "
         "data_insert,blob_file"},
        // the goods list
        {kGoodsListSelect},
        {kGoodsListSelect + " and t.tovar_id=10"},
        {"select * from detailmoving where moving_id='200'"},
        {"select * from detailmoving where moving_id=200  and tovar_id =10"},
        {"insert into detailmoving(moving_id,tovar_id,detail_total,detail_price,detail_sum)"
         "values('200','10','2','50','100')"},
        {"update detailmoving set detail_total='3',detail_price='50',detail_sum='150' where moving_id='200' "
         "and tovar_id='10'"},
        {"insert into detailmoving(moving_id,tovar_id,detail_total,detail_price,detail_sum)"
         "values('200','11',null,'45.5',null)"},
        {"execute procedure recalc_move(200)"},
        {"delete from detailmoving where moving_id='200' and tovar_id='11'"},
        {"insert into tovars(tovar_id,klass_id,tovar_name,tovar_price,price_curr,tovar_group,tovar_active,"
         "tovar_flag)values('20','10','Хлеб (копия)','0','1','','Y','N')"},
        {"select * from tovars where tovar_id=20"},
        {"update tovars set klass_id='10',tovar_name='Батон',tovar_price='45',price_curr='1',tovar_group='A',"
         "tovar_active='Y',tovar_flag='N' where tovar_id='20'"},
        {"select curr_sign from currency where curr_id=1"},
        // delete
        {"delete from blobs where blob_link='700'"},
        {"delete from detailmoving where moving_id='200'"},
        {"delete from moving where moving_id='200'"},
        {"delete from blobs where blob_link=null"},
    }});

    all.push_back({"IncomeTransfersBalances", {
        {"select v.*" + kBlobCount + " from v_moving_i v where 1=1 " + kPeriod + kOwn},
        {"select v.*" + kBlobCount + " from v_moving_i v where 1=1  and v_moving_id=101"},
        {"select max(moving_num)+1 from moving where moving_type=1"},
        {"select max(moving_num)+1 from moving where moving_type=3"},
        {"select max(moving_num)+1 from moving where moving_type=20"},
        {"select first 1 cont_id from contacts where cont_flag='S'"},
        {"select first 1 sklad_id from sklads where sklad_flag='S'"},
        {"select t.* from tovars t, klasses k where t.klass_id=k.klass_id   and (t.tovar_active='Y'    or "
         "t.tovar_id is null)   and k.klass_type=1"},
        {"select t.* from tovars t, klasses k where t.klass_id=k.klass_id   and (t.tovar_active='Y'    or "
         "t.tovar_id =12)   and k.klass_type=1"},
        {"insert into moving(moving_id,moving_type,moving_num,moving_date,moving_dopl,moving_odate,cont_out,"
         "sklad_out,cont_in,sklad_in,curr_id,moving_sum,moving_discount,moving_comment,moving_docum,"
         "moving_fix,moving_flag,cont_writer)values('201','1','2','31.12.2024 16:00:00','0',"
         "'31.12.2024 16:00:00','11','12','1','10','1','5000','0','','','Y','N','1')"},
        {"select * from detailmoving where moving_id=201"},
        {"insert into detailmoving(moving_id,tovar_id,detail_total,detail_price,detail_sum)"
         "values('201','12','0','0','0')"},
        {"update moving set moving_type='1',moving_num='2',moving_date='31.12.2024 16:00:00',moving_dopl='0',"
         "moving_odate='31.12.2024 16:00:00',cont_out='11',sklad_out='12',cont_in='1',sklad_in='10',"
         "curr_id='1',moving_sum='5500',moving_discount='0',moving_comment='',moving_docum='',moving_fix='Y',"
         "moving_flag='N',cont_writer='1',data_change='31.12.2024 16:05:00' where moving_id='201'"},
        {"delete from detailmoving where moving_id='201' and tovar_id='12'"},
        {"select v.*" + kBlobCount + " from v_moving v where v.v_moving_type=3 " + kPeriod + kOthers},
        {"select v.*" + kBlobCount + " from v_moving v where v.v_moving_type=20 " + kPeriod + kOwn},
        {"select 0 from moving where curr_id    =?  and moving_date=?  and sklad_in   =? and moving_id <>107",
         {std::string("1"), std::string("01.12.2024"), std::string("10")}},
        {"select 0 from moving where curr_id    =?  and moving_date=?  and sklad_in   =?",
         {std::string("1"), std::string("01.12.2024"), std::string("10")}},
        {"delete from blobs where blob_link=null"},
        {"delete from detailmoving where moving_id='201'"},
        {"delete from moving where moving_id='201'"},
    }});

    all.push_back({"Credits", {
        {kCreditSelect + kPeriod + kOwn},
        {kCreditSelect + " and v_moving_id=105"},
        {"select max(moving_num)+1 from moving where moving_type=5"},
        {"select t.* from tovars t, klasses k where t.klass_id=k.klass_id   and (t.tovar_active='Y'    or "
         "t.tovar_id is null)   and k.klass_type=5"},
        {"insert into moving(moving_id,moving_type,moving_num,moving_date,moving_dopl,moving_odate,cont_out,"
         "sklad_out,cont_in,sklad_in,curr_id,moving_sum,moving_discount,moving_comment,moving_docum,"
         "moving_fix,moving_flag,moving_state,cont_writer)values('202','5','2','31.12.2024 10:00:00','0',"
         "'30.06.2025 10:00:00','11','12','1','10','1','1000','0','','','Y','N','N','1')"},
        {"insert into moving(moving_id,moving_type,moving_num,moving_date,moving_dopl,moving_odate,cont_out,"
         "sklad_out,cont_in,sklad_in,curr_id,moving_sum,moving_discount,moving_comment,moving_docum,moving_iw,"
         "moving_fix,moving_flag,moving_state,cont_writer)values('203','5','2','30.06.2025 10:00:00','0',"
         "'30.06.2025 10:00:00','1','10','11','12','1','1000','0','','','202','N','Y','N','1')"},
        {"select * from detailmoving where moving_id=202"},
        {"insert into detailmoving(moving_id,tovar_id,detail_total,detail_price,detail_sum)"
         "values('202','13','0','0','0')"},
        {kCreditSelect + " and v_moving_id=202"},
        {"update moving set moving_type='5',moving_num='3',moving_date='31.12.2024 10:00:00',moving_dopl='0',"
         "moving_odate='30.06.2025 10:00:00',cont_out='11',sklad_out='12',cont_in='1',sklad_in='10',"
         "curr_id='1',moving_sum='1000',moving_discount='0',moving_comment='',moving_docum='',moving_fix='Y',"
         "moving_flag='N',moving_state='N',cont_writer='1',data_change='31.12.2024 10:05:00' "
         "where moving_id='202'"},
        {"update moving set moving_num='3' where moving_type='5' and moving_iw='202'"},
        // the payment schedule
        {"select * from moving where moving_id=202"},
        {"select v.*,0 as v_credit_state,(select count(*) from blobs b where b.blob_link=v.v_blob_link and "
         "b.blob_type=0) as v_blob_count from v_moving v where v.v_moving_type=5 and v.v_moving_iw=202 "},
        {"select v.*,0 as v_credit_state,(select count(*) from blobs b where b.blob_link=v.v_blob_link and "
         "b.blob_type=0) as v_blob_count from v_moving v where v.v_moving_type=5 and v.v_moving_iw=202  and "
         "v_moving_id=203"},
        {"select v.* from v_moving v where v.v_moving_type=5 and v.v_moving_iw=105 order by v.v_moving_date"},
        // delete of a credit with its payments
        {"select * from moving where moving_id=202 or moving_iw=202"},
        {"delete from blobs where blob_link=null"},
        {"delete from detailmoving where moving_id='203'"},
        {"delete from moving where moving_id='203'"},
        {"delete from detailmoving where moving_id='202'"},
        {"delete from moving where moving_id='202'"},
    }});

    all.push_back({"CurrencyExchange", {
        {"select v.*" + kBlobCount + " from v_moving_e v where 1=1 " + kPeriod + kOwn},
        {"select max(moving_num)+1 from moving where moving_type=4"},
        {"execute procedure get_course('31.12.2024 17:00:00',1,2)"},
        {"select t.tovar_id from tovars t, klasses k where t.klass_id=k.klass_id and k.klass_type=4"},
        {"insert into moving(moving_id,moving_type,moving_num,moving_date,cont_out,sklad_out,cont_in,sklad_in,"
         "curr_id,moving_sum,moving_comment,moving_docum,moving_fix,moving_flag,cont_writer)values('204','4',"
         "'2','31.12.2024 17:00:00','1','10','11','12','1','3000','','','Y','N','1')"},
        {"insert into detailmoving(moving_id,tovar_id,detail_total,detail_price,detail_sum)"
         "values('204','1','0','30','0')"},
        {"insert into moving(moving_id,moving_type,moving_num,moving_date,cont_out,sklad_out,cont_in,sklad_in,"
         "curr_id,moving_sum,moving_comment,moving_docum,moving_iw,moving_fix,moving_flag,cont_writer)values("
         "'205','4','2','31.12.2024 17:00:00','11','12','1','11','2','100','','','204','Y','N','1')"},
        {"select v.*" + kBlobCount + " from v_moving_e v where 1=1  and v_moving_id=204"},
        {"update moving set moving_num='2',moving_date='31.12.2024 17:30:00',cont_out='1',sklad_out='10',"
         "cont_in='11',sklad_in='12',curr_id='1',moving_sum='3100',moving_comment='',moving_docum='',"
         "moving_fix='Y',moving_flag='N',cont_writer='1',data_change='31.12.2024 17:35:00' where moving_id='204'"},
        {"update detailmoving set detail_price='31' where moving_id='204'"},
        {"update moving set moving_num='2',moving_date='31.12.2024 17:30:00',cont_out='11',sklad_out='12',"
         "cont_in='1',sklad_in='11',curr_id='2',moving_sum='100',moving_comment='',moving_docum='',"
         "moving_fix='Y',moving_flag='N',cont_writer='1',data_change='31.12.2024 17:35:00' where moving_id='205'"},
        {"delete from blobs where blob_link=null"},
        {"delete from detailmoving where moving_id='204'"},
        {"delete from detailmoving where moving_id='205'"},
        {"delete from moving where moving_id='204'"},
        {"delete from moving where moving_id='205'"},
    }});

    all.push_back({"NotesAndCollections", {
        {kNoteSelect1 + " and n.note_date>='01.12.2024' and n.note_date<'31.12.2024'+1  and n.note_attr='R'"
                        " and  n.cont_writer=1"},
        {kNoteSelect2 + " and n.note_date>='01.12.2024' and n.note_date<'31.12.2024'+1  and (n.cont_writer=1"
                        " or n.note_flag<>'P')"},
        {kNoteSelect1 + " and note_id=1"},
        {"select max(note_num)+1 from notes where note_type=1"},
        {"select max(note_num)+1 from notes where note_type=2"},
        {"insert into notes(note_id,note_type,note_num,note_comment,note_text,note_attr,note_flag,cont_writer)"
         "values('10','1','2','Покупки','Купить хлеб','W','Y','1')"},
        {"update notes set note_num='2',note_comment='Покупки',note_text='Купить хлеб и молоко',note_attr='G',"
         "note_flag='Y',note_change='now' where note_id='10'"},
        {"update notes set note_attr='B' where note_id='10'"},
        {"select blob_link from notes where note_id=10"},
        {"update notes set blob_link='800' where note_id='10'"},
        {"delete from blobs where blob_link='800'"},
        {"delete from notes where note_id='10'"},
    }});

    all.push_back({"Events", {
        {kEventSelect + " and e.event_date>='01.12.2024' and e.event_date<'31.12.2024'+1  and  e.cont_writer=1"},
        {kEventSelect + " and e.event_date>='01.12.2024' and e.event_date<'31.12.2024'+1  and (e.cont_writer=1"
                        " or e.event_flag<>'P')"},
        {kEventSelect + " and event_id=1"},
        {"select * from evetypes where type_flag<>'S'"},
        {"insert into events(event_id,event_type,event_num,event_date,event_place,event_comment,event_flag,"
         "event_fix,event_level,event_quality,event_interest,event_commitment,event_interaction,data_insert,"
         "data_change,cont_writer)values('10','1','1','31.12.2024 19:00:00','Кафе','','N','N','1','0','0','0',"
         "'0','31.12.2024 09:00:00','31.12.2024 09:00:00','1')"},
        {"update events set event_type='2',event_num='1',event_date='31.12.2024 19:30:00',event_place='Кафе',"
         "event_comment='Обсудили',event_flag='N',event_fix='Y',event_level='2',event_quality='80',"
         "event_interest='50',event_commitment='30',event_interaction='90',cont_writer='1' where event_id='10'"},
        {"select c.cont_id,c.cont_name,m.memb_flag,m.memb_flag as old_flag from contacts c left join members m "
         "on m.cont_id=c.cont_id and m.event_id=10 where c.cont_flag<>'S' and (c.cont_flag<>'P' or "
         "c.cont_writer=1) order by cont_name"},
        {"insert into members(event_id,cont_id,memb_flag)values('10','10','N')"},
        {"update members set memb_flag='Y' where event_id='10' and cont_id='10'"},
        {"delete from members where event_id='10' and cont_id='10'"},
        {"insert into members(event_id,cont_id,memb_flag)values('10','11','Y')"},
        {"select * from questions where event_id=10 order by que_id"},
        {"insert into questions(que_id,event_id,que_flag,que_name,que_answer)values('10','10','N','Где?',"
         "'Здесь укажите ответ.')"},
        {"update questions set que_flag='Y',que_name='Где?',que_answer='Там' where que_id='10'"},
        {"delete from questions where que_id='10'"},
        {"select m.*,c.cont_name from members m,contacts c where c.cont_id=m.cont_id and m.event_id=10"},
        {"select blob_link from events where event_id=10"},
        {"update events set blob_link='900' where event_id='10'"},
        {"delete from blobs where blob_link='900'"},
        {"delete from questions where event_id='10'"},
        {"delete from members where event_id='10'"},
        {"delete from events where event_id='10'"},
    }});

    all.push_back({"Reports", {
        // balances
        {"select           c.cont_id      as v_cont_id      ,c.cont_name    as v_cont_name    ,s.sklad_id     as "
         "v_sklad_id     ,s.sklad_name   as v_sklad_name   ,0.00           as v_remain       ,0.00           as "
         "v_total_in     ,0.00           as v_total_out    ,0.00           as v_total_remain ,r.curr_id      as "
         "v_curr_id      ,r.curr_sign    as v_curr_sign    ,r.curr_display as v_curr_display ,cast(null as date) "
         "as v_remain_date from sklads s, contacts c, currency r where s.sklad_flag<>'S'   and r.curr_flag<>'S'"
         "   and (s.cont_id=1 or s.sklad_flag<>'P')  and (c.cont_writer=1 or c.cont_flag<>'P' or c.cont_id=1)"
         "  and c.cont_id=s.cont_id"},
        {"select moving_date,sklad_in,moving_sopl,curr_id from moving where moving_type=20 and moving_fix='Y'"
         "   and (cont_writer=1 or moving_flag<>'P')  and moving_date<='31.12.2024'"},
        {kReportMovements + " and v.v_moving_date-1<'31.12.2024'  and (v.v_cont_writer=1" + kAllKinds + ")"},
        // expenses
        {"select           c.cont_id      as v_cont_id      ,c.cont_name    as v_cont_name    ,s.sklad_id     as "
         "v_sklad_id     ,s.sklad_name   as v_sklad_name   ,0.00           as v_total_out    ,r.curr_id      as "
         "v_curr_id      ,r.curr_sign    as v_curr_sign    ,r.curr_display as v_curr_display from sklads s, "
         "contacts c, currency r where s.sklad_flag<>'S'   and r.curr_flag<>'S'   and (s.cont_id=1 or "
         "s.sklad_flag<>'P')  and (c.cont_writer=1 or c.cont_flag<>'P' or c.cont_id=1)  and c.cont_id=s.cont_id"},
        {kReportMovements + " and v.v_moving_date  >'01.12.2024'  and v.v_moving_date-1<'31.12.2024'  and "
                            "(v.v_cont_writer=1)"},
        // purchases by goods and by classes
        {"select * from v_detailmoving v where v.v_moving_fix='Y'  and v.v_moving_type=2  and v.v_moving_date  "
         ">'01.12.2024'  and v.v_moving_date-1<'31.12.2024'  and (v.v_cont_writer=1 or (v.v_moving_type=2 and "
         "v.v_moving_flag<>'P'))"},
        {"select curr_id,curr_display,0.00 as curr_sum from currency"},
        {"select t.klass_id,d.detail_sum,m.cont_out,case when m.curr_id=1 then 1 else (select v_course_sum from "
         "get_course(m.moving_date,m.curr_id,1)) end as course_sum from detailmoving d, moving m, tovars t, klasses k where m.moving_fix='Y'"
         "  and m.moving_type=2  and m.moving_date  >'01.12.2024'  and m.moving_date-1<'31.12.2024'  and "
         "(m.cont_writer=1 or m.moving_flag<>'P')  and m.moving_id=d.moving_id  and d.tovar_id =t.tovar_id   "
         "and t.klass_id =k.klass_id order by klass_id"},
        {"select t.klass_id,d.detail_sum,m.cont_out,case when m.curr_id=null then 1 else (select v_course_sum "
         "from get_course(m.moving_date,m.curr_id,null)) end as course_sum from detailmoving d, moving m, tovars t, klasses k where "
         "m.moving_fix='Y'  and m.moving_type=2  and m.moving_date  >'01.12.2024'  and "
         "m.moving_date-1<'31.12.2024'  and (m.cont_writer=1)  and m.moving_id=d.moving_id  and "
         "d.tovar_id =t.tovar_id   and t.klass_id =k.klass_id order by klass_id"},
        {"select klass_id as v_klass_id,klass_name as v_klass_name, klass_color as v_klass_color,0.00 as "
         "v_klass_percent,0.00 as v_klass_sum from klasses where klass_type=2"},
        // credit debts
        {"select v.v_moving_id      ,v.v_moving_type    ,v.v_moving_num     ,v.v_moving_date    ,v.v_moving_odate"
         "   ,v.v_cont_out       ,v.v_cont_outname   ,v.v_sklad_out      ,v.v_sklad_outname  ,v.v_cont_in      "
         "  ,v.v_cont_inname    ,v.v_sklad_in       ,v.v_sklad_inname   ,v.v_curr_id        ,v.v_curr_display "
         "  ,v.v_moving_sopl    ,v.v_moving_comment ,v.v_moving_iw      ,cast(null as date) as v_credit_date "
         ",0.00 as v_detail_sum,0 as v_credit_state from v_moving v     where v.v_moving_fix='Y'   and "
         "v.v_moving_type=5  and v.v_moving_iw  =0  and v.v_moving_state<>'Y'  and v.v_moving_date  "
         ">'01.01.2024'  and v.v_moving_date<'31.12.2024'+1  and (v.v_cont_writer=1 or v.v_moving_flag<>'P')"},
        {"select d.moving_id,d.moving_iw,d.moving_date,d.moving_odate,d.moving_sopl,d.moving_state,d.moving_fix,"
         "d.cont_out,d.cont_in,(select v_course_sum from get_course(d.moving_date,d.curr_id,m.curr_id)) as "
         "course_sum from moving d, moving m where d.moving_type=5  and (d.moving_state<>'Y' or "
         "d.moving_fix='Y')  and (d.cont_writer=1 or d.moving_flag<>'P')  and d.moving_iw =m.moving_id   and "
         "m.moving_fix='Y'   and m.moving_type=5  and m.moving_iw  =0  and m.moving_state<>'Y'  and "
         "m.moving_date  >'01.01.2024'  and m.moving_date<'31.12.2024'+1  and (m.cont_writer=1 or "
         "m.moving_flag<>'P')"},
        // exchange-rate dynamics
        {"select * from course where curr_in=2  and course_date  >'01.12.2024'  and course_date<'31.12.2024'+1"},
        {"select * from currency where curr_flag<>'S' and curr_id<>1"},
        // monthly income and expense
        {"select v.v_moving_date, v.v_moving_type, v.v_moving_sopl*(select v_course_sum from get_course("
         "v.v_moving_date,v.v_curr_id,1)) as v_moving_sopl from v_moving v where v.v_moving_fix = 'Y'  and "
         "v.v_moving_type in (1,2) and (v.v_moving_type<>1 or v.v_cont_in =1) and (v.v_moving_type<>2 or "
         "v.v_cont_out=1)  and v.v_moving_date  >='01.01.2024'  and v.v_moving_date<'31.12.2024'+1  and "
         "(v.v_cont_writer=1 or (v.v_moving_type=1 and v.v_moving_flag<>'P') or (v.v_moving_type=2 and "
         "v.v_moving_flag<>'P')) order by 1"},
        // history journal
        {"select h.*,c.cont_name from history h left join contacts c on c.cont_id=h.cont_id where "
         "h.history_date  >='01.12.2024'  and h.history_date<='31.12.2099'+1"},
    }});

    // The clean-up of chosen kinds for a period (here 01.01.2024 to
    // 31.12.2024), then of everything: the statements follow the rules of
    // the clean-up, one kind after the other, in one transaction each here.
    const std::string p = " and moving_date>='01.01.2024' and moving_date<='31.12.2024'";
    all.push_back({"CleanUp", {
        {"delete from blobs where blob_link in (select blob_link from moving where moving_type=2" + p + ")"},
        {"delete from detailmoving where moving_id in (select moving_id from moving where moving_type=2" + p + ")"},
        {"delete from moving where moving_type=2" + p},
        {"delete from blobs where blob_link in (select l.blob_link from moving l where l.moving_type=5 and "
         "l.moving_iw in (select moving_id from moving where moving_type=5 and moving_iw=0" + p + "))"},
        {"delete from blobs where blob_link in (select blob_link from moving where moving_type=5 and "
         "moving_iw=0" + p + ")"},
        {"delete from detailmoving where moving_id in (select l.moving_id from moving l where l.moving_type=5 "
         "and l.moving_iw in (select moving_id from moving where moving_type=5 and moving_iw=0" + p + "))"},
        {"delete from detailmoving where moving_id in (select moving_id from moving where moving_type=5 and "
         "moving_iw=0" + p + ")"},
        {"delete from moving where moving_type=5 and moving_iw in (select moving_id from moving where "
         "moving_type=5 and moving_iw=0" + p + ")"},
        {"delete from moving where moving_type=5 and moving_iw=0" + p},
        {"delete from blobs where blob_link in (select blob_link from notes where note_type=1 and "
         "note_date>='01.01.2024' and note_date<='31.12.2024')"},
        {"delete from notes where note_type=1 and note_date>='01.01.2024' and note_date<='31.12.2024'"},
        {"delete from blobs where blob_link in (select blob_link from events where event_date>='01.01.2024' and "
         "event_date<='31.12.2024')"},
        {"delete from questions where event_id in (select event_id from events where event_date>='01.01.2024' "
         "and event_date<='31.12.2024')"},
        {"delete from members where event_id in (select event_id from events where event_date>='01.01.2024' "
         "and event_date<='31.12.2024')"},
        {"delete from events where event_date>='01.01.2024' and event_date<='31.12.2024'"},
        {"delete from course where course_date>='01.01.2024' and course_date<='31.12.2024'"},
        {"delete from history where history_date>='01.01.2024' and history_date<='31.12.2024'"},
        // everything, without bounds
        {"delete from blobs where blob_link in (select blob_link from moving)"},
        {"delete from detailmoving"},
        {"delete from moving where moving_iw<>0"},
        {"delete from moving"},
        {"delete from blobs where blob_link in (select blob_link from events)"},
        {"delete from questions"},
        {"delete from members"},
        {"delete from events"},
        {"delete from tovars where tovar_flag<>'S' and klass_id in (select klass_id from klasses where "
         "klass_type=2)"},
        {"delete from blobs where blob_link in (select blob_link from sklads where sklad_flag<>'S')"},
        {"delete from sklads where sklad_flag<>'S'"},
        {"delete from blobs where blob_link in (select blob_link from contacts where cont_id<>1 and "
         "cont_flag<>'S')"},
        {"delete from addrbook where cont_id in (select cont_id from contacts where cont_id<>1 and "
         "cont_flag<>'S')"},
        {"delete from rights where cont_id in (select cont_id from contacts where cont_id<>1 and "
         "cont_flag<>'S')"},
        {"delete from contacts where cont_id<>1 and cont_flag<>'S'"},
        {"update contacts set cont_writer=1 where cont_id=1"},
        {"delete from course"},
        {"delete from history"},
        {"insert into history(history_id,history_date,history_pc,cont_id,history_code,history_comment)"
         "values(null,null,'pc1','1','2','Очистка базы данных')"},
    }});
    return all;
}

class ProgramStatements : public ::testing::TestWithParam<subject> {};

void PrintTo(const subject& s, std::ostream* os) { *os << s.name; }

TEST_P(ProgramStatements, RunWithoutServerError) {
    tbtest::schema_database db("statements");
    tbtest::add_sample_rows(db);
    for (const stmt& s : GetParam().statements) {
        const bool rows = s.sql.rfind("select", 0) == 0 || s.sql.rfind("execute procedure", 0) == 0;
        try {
            if (rows)
                db.query(s.sql, s.params);
            else
                db.execute(s.sql, s.params);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Subjects, ProgramStatements, ::testing::ValuesIn(subjects()),
                         [](const ::testing::TestParamInfo<subject>& info) { return info.param.name; });

}  // namespace
