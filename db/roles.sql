/* The program's role TALLYBROOK: every right the program needs on the
   database's own tables, views, generators, exceptions, procedures and
   server functions. Run by tools/mkdb last, so that it covers every object
   the other scripts made. A server's administrator makes an account for the
   program and grants it the role:
     create user clerk password '...';
     grant tallybrook to clerk;
   and the program, with DBUser "clerk", attaches in that role.

   The role gets no right on the login data: passwords (salts and hashes)
   and the two temporary tables of the server's own checks are reached only
   through the procedures of procedures.sql, which hold their rights. */

create role tallybrook;
commit;

set term ^ ;
execute block as
  declare variable object_name varchar(63);
begin
  for select trim(rdb$relation_name) from rdb$relations
       where coalesce(rdb$system_flag, 0) = 0
         and rdb$relation_name not in ('PASSWORDS', 'LOGIN_SESSION', 'RIGHT_CHECKS') into :object_name do
    execute statement 'grant all on ' || object_name || ' to role tallybrook';
  for select trim(rdb$procedure_name) from rdb$procedures
       where coalesce(rdb$system_flag, 0) = 0 into :object_name do
    execute statement 'grant execute on procedure ' || object_name || ' to role tallybrook';
  for select trim(rdb$generator_name) from rdb$generators
       where coalesce(rdb$system_flag, 0) = 0 into :object_name do
    execute statement 'grant usage on generator ' || object_name || ' to role tallybrook';
  for select trim(rdb$exception_name) from rdb$exceptions
       where coalesce(rdb$system_flag, 0) = 0 into :object_name do
    execute statement 'grant usage on exception ' || object_name || ' to role tallybrook';
  for select trim(rdb$function_name) from rdb$functions
       where coalesce(rdb$system_flag, 0) = 0 into :object_name do
    execute statement 'grant execute on function ' || object_name || ' to role tallybrook';
end^
set term ; ^
